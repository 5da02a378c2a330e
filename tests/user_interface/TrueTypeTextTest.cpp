/*
 * Checks text from the pen position down to the vertices and indices the device gets. The first
 * test calls text_position on its own with a font of known widths. The others put text controls in
 * a context whose fonts manager is a fake that notes each request, render a frame and read the
 * quads back. A character's quad stands on the line with its left edge at the pen, which then
 * moves on by the character's advance.
 */
#include "orv/render_system/MaterialInstance.h"
#include "orv/user_interface/SimpleTrueTypeFontPrimitive.h"
#include "orv/user_interface/SimpleUserInterfaceRenderer.h"
#include "orv/user_interface/TrueTypeFontRenderable.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include "UiDrawWorld.h"

namespace orv::user_interface {
namespace {

using Point = SimpleTrueTypeFontPrimitive::Point;
using test::FakeFontsManager;
using test::UiDrawWorld;

TEST(TextPositionTest, AlignmentFlagsPlaceThePenInTheBox) {
    const auto font = FakeFontsManager::make_font();  // height 20; a 10, b 15, c 20, space 4
    const std::wstring text = L"bbc";                 // 50 pixels
    struct Case {
        uint8_t alignment;
        // How many characters the pen has already passed; -1 stands for the whole text.
        int32_t count;
        Point pen;
    };
    // The text is 15 + 15 + 20 = 50 wide in a 200 x 40 box, so centring starts at (200 - 50) / 2 =
    // 75. One character on is 75 + 15 = 90, the end is 75 + 50 = 125, and right alignment starts
    // at 200 - 50 = 150.
    const Case cases[] = {
        {0x12, 0, {75, 30}},    // centred both ways: glyph bottoms at (40 + 20) / 2
        {0x12, 1, {90, 30}},    // after the first character
        {0x12, -1, {125, 30}},  // after the whole text
        {0x09, 0, {0, 20}},     // the default: left, the line's bottom at the font height
        {0x24, 0, {150, 40}},   // right and bottom
        {0x06, 0, {150, 0}},    // centre and right: right wins; no vertical flag gives 0
        {0x38, 0, {0, 40}},     // top, centre and bottom: bottom wins
    };
    for (const Case& c : cases) {
        const Point pen = text_position(c.alignment, text, *font, c.count, {200, 40});
        EXPECT_EQ(pen, c.pen) << int(c.alignment) << " " << c.count;
    }
}

class TrueTypeTextControlTest : public ::testing::Test {
protected:
    // The constructor already asks the manager for its font, so a test that wants another font
    // must set it before calling this.
    std::shared_ptr<TrueTypeTextControl> add_text(const std::wstring& text, uint8_t alignment, float w = 200,
                                                  float h = 40) {
        auto control = std::make_shared<TrueTypeTextControl>(ui.context.get(), "label", "serif", 26, 1);
        control->m_text = text;
        control->m_text_alignment = alignment;
        control->set_size(w, h);
        ui.context->root()->add_child(control);
        return control;
    }

    std::vector<std::vector<TexturedVertex>> draw() {
        // Cleared so that the calls and draws a test reads afterwards belong to this one frame.
        // The result has one list of vertices for each draw.
        ui.world.device->clear_log();
        SimpleUserInterfaceRenderer(ui.context.get()).render(*ui.render_context);
        return ui.drawn_vertices();
    }

    UiDrawWorld ui;
};

// The pen starts at 0, moves 10 for 'a' and 4 for the space, so 'b' begins at 14. Its 15 puts the
// last character at 29. Three visible characters with four corners each give 12 vertices.
TEST_F(TrueTypeTextControlTest, OneQuadPerVisibleCharacterOnWholePixels) {
    add_text(L"a bz", 0x09);
    const auto drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    const auto& v = drawn[0];
    ASSERT_EQ(v.size(), 12u) << "the space makes no quad";
    // 'a' (8 x 12 on the texture) standing on y = 20 at x = 0.
    const float a[4][4] = {
        {0, 8, 0.25f, 0.5f}, {8, 8, 0.5f, 0.5f}, {8, 20, 0.5f, 0.75f}, {0, 20, 0.25f, 0.75f}};
    // Corners run clockwise from the top left, the order the two triangles 0, 1, 2 and 0, 2, 3
    // depend on.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, a[i][0]) << i;
        EXPECT_EQ(v[i].y, a[i][1]) << i;
        EXPECT_EQ(v[i].u, a[i][2]) << i;
        EXPECT_EQ(v[i].v, a[i][3]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].colour, 0xFFFFFFFFu);
    }
    EXPECT_EQ(v[4].x, 14.0f) << "'b' after a's advance and the space";
    EXPECT_EQ(v[4].y, 6.0f);
    EXPECT_EQ(v[8].x, 29.0f) << "'z' is missing: the first glyph, 'a', stands in";
    EXPECT_EQ(v[8].u, 0.25f);
    const auto draws = ui.world.device->draws();
    EXPECT_EQ(draws[0].indices,
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11}));
    EXPECT_EQ(ui.calls("set_render_state(8, 2)").size(), 1u) << "drawn with the font material";
}

TEST_F(TrueTypeTextControlTest, CentredTextStartsOnTheNextWholePixel) {
    add_text(L"bbc", 0x12);
    // 15.5 moves up to 16, whereas the first text's 75 is already whole and stays.
    add_text(L"a", 0x02, 41, 40);  // (41 - 10) / 2 = 15.5
    const auto drawn = draw();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0][0].x, 75.0f);
    EXPECT_EQ(drawn[0][2].y, 30.0f) << "glyph bottoms on the line";
    EXPECT_EQ(drawn[1][0].x, 16.0f);
}

// The indices are 16 bits and the device's vertex count too: a longer text takes several draws.
TEST_F(TrueTypeTextControlTest, AVeryLongTextIsDrawnInSeveralDraws) {
    constexpr std::size_t per_draw = SimpleTrueTypeFontPrimitive::k_glyphs_per_draw;
    // Two full draws and five characters left over; the trailing spaces add no quads, so the third
    // draw has 5 x 4 vertices.
    add_text(std::wstring(2 * per_draw + 5, L'a') + L"   ", 0x09, 1e7f);
    const auto drawn = draw();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].size(), 4 * per_draw);
    EXPECT_EQ(drawn[1].size(), 4 * per_draw);
    EXPECT_EQ(drawn[2].size(), 4 * 5u);
    EXPECT_EQ(drawn[1][0].x, 10.0f * per_draw) << "the pen runs on from one draw into the next";
    for (const auto& draw : ui.world.device->draws()) {
        // The device keeps raw bytes, so the count comes from dividing by the vertex size.
        const std::size_t vertex_count = draw.vertices.size() / sizeof(TexturedVertex);
        EXPECT_EQ(draw.indices.size(), vertex_count / 4 * 6);
        // Indices start again from zero in each draw; counting on from the previous one would
        // exceed that draw's own vertices.
        for (const uint16_t index : draw.indices)
            ASSERT_LT(index, vertex_count);
    }
}

TEST_F(TrueTypeTextControlTest, NothingToDrawDrawsNothing) {
    add_text(L"   ", 0x09);
    add_text(L"", 0x09);
    // Swapped in after the first two controls have asked for their font, so it affects the third
    // alone. With no glyphs there is no first one to stand in for missing characters.
    ui.fonts->font = std::make_shared<render_system::TrueTypeFont>();  // no glyph at all
    add_text(L"abc", 0x09);
    EXPECT_TRUE(draw().empty());
    EXPECT_TRUE(ui.calls("draw_").empty());
}

TEST_F(TrueTypeTextControlTest, FontsComeFromTheManagerAndSetFontAsksForBold) {
    auto label = add_text(L"a", 0x09);
    // Building one control makes exactly three requests, with the font asked for before and after
    // its texture.
    EXPECT_EQ(ui.fonts->requests,
              (std::vector<std::string>{"font serif 26 1", "texture serif 26 1 0", "font serif 26 1"}));
    EXPECT_EQ(label->m_font, ui.fonts->font);
    ui.fonts->requests.clear();
    // No weight is passed, and the requests carry 2 where the constructor's carried 1.
    label->set_font("sans", 30);
    EXPECT_EQ(ui.fonts->requests,
              (std::vector<std::string>{"font sans 30 2", "texture sans 30 2 0", "font sans 30 2"}));

    label->m_colour = {0.5f, 1, 1, 1};
    label->update_world_colours();
    // An unchecked cast: it relies on the control having made its own renderable of this type,
    // since the test never sets one.
    auto& renderable = static_cast<TrueTypeFontRenderable&>(*label->renderable());
    EXPECT_EQ(renderable.m_primitive->m_material->m_context->colour, label->combined_colour());

    // clone returns a pointer to the base type, so the cast tests which class was really created.
    const auto copy = std::dynamic_pointer_cast<TrueTypeTextControl>(label->clone());
    ASSERT_NE(copy, nullptr) << "a text control clones as a text control";
    EXPECT_EQ(copy->m_text, L"a");
    EXPECT_EQ(copy->m_font, label->m_font);
    auto& copied = static_cast<TrueTypeFontRenderable&>(*copy->renderable());
    // Each control has its own material instance, so recolouring one leaves the other alone, while
    // the underlying material is shared.
    EXPECT_NE(copied.m_primitive->m_material, renderable.m_primitive->m_material);
    EXPECT_EQ(copied.m_primitive->m_material->m_material, renderable.m_primitive->m_material->m_material);
}

}  // namespace
}  // namespace orv::user_interface
