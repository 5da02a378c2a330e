/*
 * Checks the check box and the slider from input to drawing, in a small world with a context and a
 * device that logs its calls. Mouse messages go through the context's dispatcher, so hover, press
 * and capture behave as they would in a running interface, and the controls answer through their
 * callbacks. The renderer then draws the tree, and the logged vertices tell which atlas pieces
 * appeared, where and in what order. The last tests turn to the renderables themselves: what they
 * build at construction, how they refuse to be cloned and which render pass they report.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/user_interface/CheckboxControl.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/SimpleCheckBoxRenderable.h"
#include "orv/user_interface/SimpleSliderControl.h"
#include "orv/user_interface/SimpleSliderControlRenderable.h"
#include "orv/user_interface/SimpleImageSetRenderable.h"
#include "orv/user_interface/SimpleUserInterfaceRenderer.h"
#include "orv/user_interface/StretchRectangleRenderable.h"
#include "orv/user_interface/TrueTypeFontRenderable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiDrawWorld.h"

namespace orv::user_interface {
namespace {

using test::UiDrawWorld;

// Coordinates are those of the whole interface, not of a control, so the dispatcher has to find
// the control under the point itself.
void send(UiDrawWorld& ui, int32_t code, int32_t x, int32_t y) {
    Message m;
    m.code = code;
    m.x = x;
    m.y = y;
    ui.context->dispatcher().dispatch(m);
}

// The atlas origin of each drawn rectangle, from its first vertex, in drawing order.
std::vector<std::pair<float, float>> drawn_origins(UiDrawWorld& ui) {
    // The first vertex is the top left corner, and multiplying by 256 turns its texture
    // coordinates back into atlas pixels. That identifies a piece by where it comes from, whatever
    // its place on screen.
    std::vector<std::pair<float, float>> out;
    for (const auto& vertices : ui.drawn_vertices())
        out.emplace_back(vertices.at(0).u * 256, vertices.at(0).v * 256);
    return out;
}

TEST(CheckboxControlTest, FlipsOnlyWhenTheReleaseIsOverItAndTellsThePreviousState) {
    UiDrawWorld ui;
    auto box = std::make_shared<CheckboxControl>(ui.context.get());
    box->set_size(50, 50);
    ui.context->root()->add_child(box);
    std::vector<bool> told;
    // The argument is the state before the flip. The box starts out true, so two complete clicks
    // report true and then false, although the box holds false and then true.
    box->m_state_callback = [&](bool before) { told.push_back(before); };
    EXPECT_TRUE(box->m_state);
    EXPECT_EQ(box->m_name, "");

    send(ui, mt_left_button_down, 20, 20);
    send(ui, mt_cursor_move, 300, 300);
    // The press ends here even though the cursor is elsewhere: the box gets the release and clears
    // its pressed flag, but leaves its state alone.
    send(ui, mt_left_button_up, 300, 300);
    EXPECT_TRUE(box->m_state) << "the press ended away from the box";
    EXPECT_FALSE(box->pressed());

    send(ui, mt_left_button_down, 20, 20);
    send(ui, mt_left_button_up, 20, 20);
    EXPECT_FALSE(box->m_state);
    send(ui, mt_left_button_down, 20, 20);
    send(ui, mt_left_button_up, 20, 20);
    EXPECT_TRUE(box->m_state);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// The box's own release handling comes on top of the button's: a release callback set on a check
// box still runs, also for a press that ends away from the box.
TEST(CheckboxControlTest, ReleaseKeepsTheButtonsReleaseCallback) {
    UiDrawWorld ui;
    auto box = std::make_shared<CheckboxControl>(ui.context.get());
    box->set_size(50, 50);
    ui.context->root()->add_child(box);
    std::vector<std::string> heard;
    box->m_state_callback = [&](bool) { heard.push_back("state"); };
    box->m_release_callback = [&] { heard.push_back("release"); };

    send(ui, mt_left_button_down, 20, 20);
    send(ui, mt_left_button_up, 20, 20);
    send(ui, mt_left_button_down, 20, 20);
    send(ui, mt_cursor_move, 300, 300);
    send(ui, mt_left_button_up, 300, 300);
    // The first click flips the box, and its state callback runs before the release callback. The
    // second press is let go outside, so it adds a release without a flip, and the state stays
    // false.
    EXPECT_EQ(heard, (std::vector<std::string>{"state", "release", "release"}));
    EXPECT_FALSE(box->m_state);
}

TEST(CheckboxControlTest, DrawsTheBoxTheMarkAndTheHighlightOfWhatShows) {
    UiDrawWorld ui;
    auto box = std::make_shared<CheckboxControl>(ui.context.get());
    box->set_size(50, 50);
    ui.context->root()->add_child(box);
    SimpleUserInterfaceRenderer renderer(ui.context.get());
    using Origins = std::vector<std::pair<float, float>>;
    struct Case {
        bool state;
        bool hovered;
        Origins drawn;
    };
    // The mark from (190, 57) is drawn when m_state is false, and true shows the bare box.
    // Hovering adds one more piece on top, which differs with the state: (181, 117) over the bare
    // box and (183, 167) over the marked one.
    const Case cases[] = {
        {true, false, {{181, 0}}},
        {true, true, {{181, 0}, {181, 117}}},
        {false, false, {{181, 0}, {190, 57}}},
        {false, true, {{181, 0}, {190, 57}, {183, 167}}},
    };
    for (const Case& c : cases) {
        box->m_state = c.state;
        send(ui, mt_cursor_move, c.hovered ? 10 : 300, 10);
        ASSERT_EQ(box->hovered(), c.hovered);
        // The log keeps growing otherwise, and each case would also count the pieces of the cases
        // before it.
        ui.world.device->clear_log();
        renderer.render(*ui.render_context);
        EXPECT_EQ(drawn_origins(ui), c.drawn) << c.state << c.hovered;
    }
    // The mark sits at (11, 10) in the box, shifted half a pixel.
    const auto vertices = ui.drawn_vertices();
    // Index 1 is the mark because the last case left the state false; 11 - 0.5 = 10.5.
    EXPECT_EQ(vertices[1][0].x, 10.5f);
    EXPECT_EQ(vertices[1][0].y, 9.5f);

    box->m_colour = {0.5f, 0.25f, 1, 1};
    box->m_additive_colour = {0.1f, 0, 0, 0};
    box->update_world_colours();
    // Valid because this control's renderable is a SimpleCheckBoxRenderable; a different
    // renderable would make the cast undefined.
    auto& art = static_cast<SimpleCheckBoxRenderable&>(*box->renderable());
    // The colours must reach the pieces that are not showing as well, or a later hover or flip
    // would bring up a piece with old colours.
    for (RectanglePrimitive* piece : {&art.m_box, &art.m_box_hover, &art.m_mark, &art.m_mark_hover}) {
        EXPECT_EQ(piece->m_material->m_context->colour, box->combined_colour());
        EXPECT_EQ(piece->m_material->m_context->texture_factor, box->combined_additive_colour());
    }
    EXPECT_THROW(box->clone(), Exception) << "check boxes are never cloned";
}

TEST(SliderControlTest, PressAndDragSetTheValueAcrossTheTrack) {
    UiDrawWorld ui;
    auto slider = std::make_shared<SimpleSliderControl>(ui.context.get());
    slider->set_size(232, 30);
    slider->set_position(0, 100);
    ui.context->root()->add_child(slider);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    std::vector<float> told;
    slider->m_value_callback = [&](float v) { told.push_back(v); };

    send(ui, mt_right_button_down, 216, 110);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f) << "the right button changes nothing";
    send(ui, mt_right_button_up, 216, 110);
    // The usable range is 200 pixels and starts 16 pixels into the control, so x = 116 gives (116
    // - 16) / 200 = 0.5. The two ends, 16 and 216, give exactly 0 and 1.
    for (const auto& [x, expected] : {std::pair{16, 0.0f}, std::pair{216, 1.0f}, std::pair{116, 0.5f}}) {
        send(ui, mt_left_button_down, x, 110);
        EXPECT_FLOAT_EQ(slider->value(), expected) << x;
        send(ui, mt_left_button_up, x, 110);
    }
    send(ui, mt_left_button_down, 116, 110);
    send(ui, mt_cursor_move, -50, 300);  // dragging away from the slider still moves it
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    send(ui, mt_left_button_up, -50, 300);
    send(ui, mt_cursor_move, 216, 110);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "a move without the press does nothing";
    // The value 0.5 appears twice because the second press at 116 reports again although nothing
    // changed. The drag to -50 is clamped and adds the final 0. The right button and the move
    // after the release add nothing.
    EXPECT_EQ(told, (std::vector<float>{0, 1, 0.5f, 0.5f, 0}));

    told.clear();
    slider->set_value(1.5f);
    EXPECT_EQ(slider->value(), 1.0f);
    slider->set_value(-0.5f);
    EXPECT_EQ(slider->value(), 0.0f);
    // NaN compares false with both limits, so the outcome hangs on how the clamp is written. This
    // fixes it at the upper end, which keeps NaN out of the value and of the thumb position
    // computed from it.
    slider->set_value(NAN);
    EXPECT_EQ(slider->value(), 1.0f);
    slider->set_value(0.25f);
    EXPECT_EQ(slider->value(), 0.25f);
    EXPECT_TRUE(told.empty()) << "set_value does not call back";
}

TEST(SliderControlTest, DrawsTheTrackOverTheControlAndTheThumbAtTheValue) {
    UiDrawWorld ui;
    auto slider = std::make_shared<SimpleSliderControl>(ui.context.get());
    slider->set_size(232, 30);
    ui.context->root()->add_child(slider);
    slider->set_value(0.5f);
    // Brings the cursor over the slider so that the highlight is drawn; without it there would be
    // two draws, not three.
    send(ui, mt_cursor_move, 10, 10);
    ui.world.device->clear_log();
    SimpleUserInterfaceRenderer(ui.context.get()).render(*ui.render_context);
    const auto drawn = ui.drawn_vertices();
    ASSERT_EQ(drawn.size(), 3u);
    ASSERT_EQ(drawn[0].size(), 36u);
    // Vertex 35 is the last of the six by six grid, its bottom right corner: 232 - 0.5 = 231.5 and
    // 30 - 0.5 = 29.5.
    EXPECT_EQ(drawn[0][35].x, 231.5f) << "the track spans the control";
    EXPECT_EQ(drawn[0][35].y, 29.5f);
    // Travel (232 - 25) x 0.5 = 103.5: the thumb at (102.5, -2), its highlight at (95.5, -9).
    EXPECT_EQ(drawn[1][0].x, 102.0f);
    EXPECT_EQ(drawn[1][0].y, -2.5f);
    EXPECT_EQ(drawn[2][0].x, 95.0f);
    EXPECT_EQ(drawn[2][0].y, -9.5f);
    EXPECT_FLOAT_EQ(drawn[2][0].u * 256, 183);
    EXPECT_THROW(slider->clone(), Exception);
}

// The groove exists from the start: a slider drawn before its first size change shows it at its
// empty size rather than nothing.
TEST(SliderControlTest, TheTrackIsBuiltByTheConstructor) {
    UiDrawWorld ui;
    SimpleSliderControlRenderable slider(*ui.render_context);
    // An empty size still yields the full grid here, unlike build_stretch_grid, which leaves its
    // vectors empty when there is no area.
    ASSERT_EQ(slider.m_track.m_geometry.vertices.size(), 36u);
    EXPECT_EQ(slider.m_track.m_geometry.indices.size(), 150u);
    EXPECT_EQ(slider.m_track.m_geometry.vertices[35].x, -0.5f) << "size 0 x 0 at offset (0, 0)";
    EXPECT_EQ(slider.m_track.m_geometry.vertices[35].y, -0.5f);
}

// A renderable that keeps the clone of BaseControlRenderable, as the edit field's does.
class UncopiedRenderable : public BaseControlRenderable {
public:
    // Defined to make the class concrete; on_clone stays inherited, which is the point of the
    // class.
    void render(render_system::RenderParameters&) override {}
};

TEST(ControlRenderablesTest, RenderablesThatCannotBeCopiedRaiseTheirOwnFailure) {
    UiDrawWorld ui;
    // The message is copied into a string because the text behind what() may not outlive the
    // exception. Other exception types are not caught and fail the test.
    auto text_of_clone = [](render_system::BaseRenderable& renderable) -> std::string {
        try {
            renderable.on_clone();
        } catch (const Exception& e) {
            return e.what();
        }
        return "no exception";
    };
    SimpleCheckBoxRenderable box(*ui.render_context);
    SimpleSliderControlRenderable slider(*ui.render_context);
    UncopiedRenderable plain;
    EXPECT_EQ(text_of_clone(box),
              "UNRECHABLE POINT REACHED AT BaseCheckBoxControlRenderable(33) : "
              "BaseCheckBoxControlRenderable::on_clone");
    EXPECT_EQ(text_of_clone(slider),
              "UNRECHABLE POINT REACHED AT BaseSliderControlRenderable(31) : "
              "BaseSliderControlRenderable::on_clone");
    EXPECT_EQ(text_of_clone(plain),
              "UNRECHABLE POINT REACHED AT BaseControlRenderable(75) : BaseControlRenderable::on_clone");
}

// Slot 5 answers the pass id of the renderable's material (the text material's pass is
// `transparency` in this world); renderables built of several atlas pieces answer `ui`. Slot 3
// does nothing anywhere.
TEST(ControlRenderablesTest, PassIdComesFromTheMaterialAndTheReservedSlotDoesNothing) {
    UiDrawWorld ui;
    SimpleCheckBoxRenderable box(*ui.render_context);
    SimpleSliderControlRenderable slider(*ui.render_context);
    SimpleImageSetRenderable images({0, 0}, *ui.render_context, {8, 8}, 1);
    StretchRectangleRenderable stretch({0, 0}, *ui.render_context, {16, 16}, 4);
    TrueTypeFontRenderable text(*ui.render_context, "serif", 26, 1);
    UncopiedRenderable plain;
    struct Case {
        const char* what;
        // Held by reference because the objects are of different derived types, and a copy as
        // BaseRenderable would lose their overrides.
        render_system::BaseRenderable& renderable;
        render_system::RenderPassId id;
    };
    const Case cases[] = {
        {"check box", box, render_system::ui},
        {"slider", slider, render_system::ui},
        {"image set", images, render_system::ui},
        {"stretch rectangle", stretch, render_system::ui},
        {"text", text, render_system::transparency},
        {"no material", plain, render_system::undef},
    };
    // Forgets what constructing the renderables may have logged, so the check after the loop sees
    // the calls made inside it.
    ui.world.device->clear_log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.renderable.render_pass_id(), c.id);
        c.renderable.reserved_slot_3(7);
    }
    EXPECT_TRUE(ui.calls().empty()) << "slot 3 draws nothing";
    EXPECT_EQ(slider.m_track.m_geometry.vertices.size(), 36u) << "nor rebuilds";

    // The id is read from the material as it is now, not fixed per class.
    images.m_material->m_material->m_effects.begin()->second->m_passes.front().m_id = render_system::decal;
    EXPECT_EQ(images.render_pass_id(), render_system::decal);
    EXPECT_EQ(stretch.render_pass_id(), render_system::decal) << "the effect is shared through the cache";
    EXPECT_EQ(box.render_pass_id(), render_system::ui);
}

}  // namespace
}  // namespace orv::user_interface
