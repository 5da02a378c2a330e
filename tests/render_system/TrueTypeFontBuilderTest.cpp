#include "orv/render_system/TrueTypeFont.h"
#include "orv/render_system/TrueTypeFontBuilder.h"

#include "platform/glyphs/ScriptedBackend.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace orv::render_system {
namespace {

namespace glyphs = platform::glyphs;

// The scripted face "blocks": em 1000, cell 800 up and 200 down, lines 1000 apart, every glyph a
// solid block as wide as its advance (half an em unless given) filling the cell. At size 12 a
// glyph's box is 12 high (rows wrap by trunc(12 + 2) = 14) and ceil(advance) + ceil(1.8) wide.
class ScriptedFaceTest : public testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_shared<glyphs::ScriptedBackend>();
        glyphs::ScriptedFace face;
        face.default_advance = 10.0f / 12.0f;  // 10 pixels at size 12: boxes 12 wide, 14 apart
        face.advances[L' '] = 0.25f;
        face.advances[L'a'] = 0.5f;
        scripted->add_family("blocks", face);
        m_previous = glyphs::set_backend(scripted);
    }
    void TearDown() override { glyphs::set_backend(m_previous); }

    // The top-left atlas pixel of a glyph's box, from its texture coordinates.
    static std::pair<int32_t, int32_t> box_corner(const TrueTypeGlyph& g, const image::Image& atlas) {
        return {static_cast<int32_t>(std::lround(g.m_texture_top_left.x * atlas.width() - 0.5f)),
                static_cast<int32_t>(std::lround(g.m_texture_top_left.y * atlas.height() - 0.5f))};
    }

    std::shared_ptr<glyphs::Backend> m_previous;
};

// Twenty boxes 12 x 12: four rows of four fit 64 x 64, nine rows of nine fit 128 high or wide.
TEST_F(ScriptedFaceTest, PrefersTheWiderOfTwoAtlasesOfEqualArea) {
    const std::wstring list = L"ABCDEFGHIJKLMNOPQRST";
    const BuiltTrueTypeFont built = build_true_type_font(list, "blocks", 12, 1);
    EXPECT_EQ(built.atlas.width(), 128);
    EXPECT_EQ(built.atlas.height(), 64);
    ASSERT_EQ(built.font->m_glyphs.size(), 20u);

    // Nine to a row: x = 1, 15, ..., 113 (113 + 12 <= 127); the tenth wraps to (1, 15).
    const TrueTypeGlyph& ninth = built.font->m_glyphs.at(L'I');
    const TrueTypeGlyph& tenth = built.font->m_glyphs.at(L'J');
    EXPECT_EQ(box_corner(ninth, built.atlas), std::make_pair(113, 1));
    EXPECT_EQ(box_corner(tenth, built.atlas), std::make_pair(1, 15));
    EXPECT_FLOAT_EQ(tenth.m_texture_top_left.x, 1.0f / 128 + 0.5f / 128);
    EXPECT_FLOAT_EQ(tenth.m_texture_top_left.y, 15.0f / 64 + 0.5f / 64);
    EXPECT_FLOAT_EQ(tenth.m_texture_bottom_right.x, 13.0f / 128 + 0.5f / 128);
    EXPECT_FLOAT_EQ(tenth.m_texture_bottom_right.y, 27.0f / 64 + 0.5f / 64);
    EXPECT_EQ(tenth.m_size_on_texture, (mathematics::Dimensions2<float>{12.0f, 12.0f}));
    EXPECT_NEAR(tenth.m_original_width, 10.0f, 1e-4f);
}

// The room for slanted glyphs is ceil(height x 0.15) columns: 15 for a box 100 high. Rounding 0.15
// to single precision first makes the product a hair above 15, which would give 16.
TEST_F(ScriptedFaceTest, SlantRoomIsFifteenPercentOfTheBoxHeightRoundedUp) {
    const BuiltTrueTypeFont built = build_true_type_font(L"A", "blocks", 100, 1);
    const TrueTypeGlyph& glyph = built.font->m_glyphs.at(L'A');
    EXPECT_EQ(glyph.m_size_on_texture, (mathematics::Dimensions2<float>{84.0f + 15.0f, 100.0f}));
}

TEST_F(ScriptedFaceTest, TakesTheMetricsFromTheFace) {
    const BuiltTrueTypeFont built = build_true_type_font(L"a", "blocks", 12, 2);
    const TrueTypeFont& font = *built.font;
    EXPECT_FLOAT_EQ(font.m_height, 12.0f);
    EXPECT_FLOAT_EQ(font.m_ascent, 9.6f);
    EXPECT_FLOAT_EQ(font.m_descent, 2.4f);
    EXPECT_FLOAT_EQ(font.m_line_spacing, 12.0f);
    EXPECT_NEAR(font.m_space_width, 3.0f, 1e-4f);
    EXPECT_NEAR(font.m_glyphs.at(L'a').m_original_width, 6.0f, 1e-4f);
    EXPECT_EQ(font.resource_id().name(), "blocks_12_bold.ttfd");
    EXPECT_EQ(font.resource_id().type(), rt_true_type_font());
    EXPECT_EQ(font.resource_id().device_index(), 0);
}

// Each block fills its cell: drawn at (1, 1) it covers columns 1-10 and rows 1-12 of the copied
// box, which starts at the atlas position of the record. Checked on the saved and reloaded PNG,
// so the row order is the one the texture will have.
TEST_F(ScriptedFaceTest, CopiesEachGlyphWhereItsRecordPointsInTheSavedAtlas) {
    const std::wstring list = L"ABCDEFGHIJKL";
    BuiltTrueTypeFont built = build_true_type_font(list, "blocks", 12, 1);
    std::vector<std::pair<int32_t, int32_t>> corners;
    for (const wchar_t c : list)
        corners.push_back(box_corner(built.font->m_glyphs.at(c), built.atlas));
    const int32_t width = built.atlas.width();
    std::stringstream png;
    image::Image::save(png, built.atlas);
    image::Image saved;
    image::Image::load(png, image::ImageType::png, saved);
    ASSERT_EQ(saved.width(), width);

    for (int32_t y = 0; y < saved.height(); ++y)
        for (int32_t x = 0; x < saved.width(); ++x) {
            bool inked = false;
            for (const auto& [cx, cy] : corners)
                inked |= x >= cx + 1 && x <= cx + 10 && y >= cy + 1 && y <= cy + 12;
            const uint8_t* pixel = &saved.pixels()[(static_cast<std::size_t>(y) * width + x) * 4];
            ASSERT_EQ(pixel[3], inked ? 255 : 0) << x << "," << y;
            if (inked) {
                ASSERT_EQ(pixel[0], 255);
            }
        }
}

TEST_F(ScriptedFaceTest, LaterDuplicatesWinAndEmptyListsGiveABlankAtlas) {
    const BuiltTrueTypeFont twice = build_true_type_font(L"AbA", "blocks", 12, 1);
    ASSERT_EQ(twice.font->m_glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(twice.font->m_glyphs.at(L'A').m_texture_top_left.x, 29.0f / 64 + 0.5f / 64);

    const struct {
        const char* what;
        std::wstring list;
        int32_t size;
    } blanks[] = {
        {"empty list", L"", 12},
        {"too large for 1024 x 1024", std::wstring(40, L'W'), 250},
    };
    for (const auto& c : blanks) {
        SCOPED_TRACE(c.what);
        const BuiltTrueTypeFont built = build_true_type_font(c.list, "blocks", c.size, 1);
        EXPECT_TRUE(built.font->m_glyphs.empty());
        EXPECT_GT(built.font->m_height, 0.0f);
        EXPECT_EQ(built.atlas.width(), 64);
        EXPECT_EQ(built.atlas.height(), 64);
        for (const uint8_t byte : built.atlas.pixels())
            ASSERT_EQ(byte, 0);
    }
}

TEST_F(ScriptedFaceTest, AMissingFaceGivesZeroMetricsAndEmptyBoxes) {
    const BuiltTrueTypeFont built = build_true_type_font(L"ab", "no such face", 12, 1);
    EXPECT_EQ(built.font->m_height, 0.0f);
    EXPECT_EQ(built.font->m_space_width, 0.0f);
    EXPECT_EQ(built.atlas.width(), 64);
    ASSERT_EQ(built.font->m_glyphs.size(), 2u);
    EXPECT_EQ(built.font->m_glyphs.at(L'b').m_size_on_texture, (mathematics::Dimensions2<float>{0.0f, 0.0f}));
}

TEST(TrueTypeFontBuilderTest, AtlasFileNamesFollowTheFontFileNames) {
    EXPECT_EQ(font_texture_file_name("arial", 18, 3), "arial_18_regular_bold.png");
    EXPECT_EQ(font_texture_file_name("book antiqua", 24, 0), "book antiqua_24.png");
}

TEST(TrueTypeFontBuilderTest, FlagsThreeDrawTheRegularStyle) {
    const auto advance = [](uint32_t flags) {
        return build_true_type_font(L"m", "arial", 20, flags).font->m_glyphs.at(L'm').m_original_width;
    };
    EXPECT_EQ(advance(3), advance(1));
    EXPECT_EQ(advance(0), advance(1));
    EXPECT_GT(advance(2), advance(1));
}

// "Ag" from an installed face: every inked atlas pixel lies in the copied box of one of the two
// glyphs (box size plus the one-pixel margin), and both boxes hold ink.
TEST(TrueTypeFontBuilderTest, DrawsRealGlyphsInsideTheirBoxes) {
    BuiltTrueTypeFont built = build_true_type_font(L"Ag", "arial", 24, 1);
    const TrueTypeFont& font = *built.font;
    EXPECT_GT(font.m_ascent, 15.0f);
    EXPECT_GT(font.m_descent, 3.0f);
    EXPECT_GE(font.m_line_spacing, font.m_ascent + font.m_descent);
    EXPECT_FLOAT_EQ(font.m_height, font.m_line_spacing);
    EXPECT_GT(font.m_space_width, 4.0f);
    std::stringstream png;
    image::Image::save(png, built.atlas);
    image::Image atlas;
    image::Image::load(png, image::ImageType::png, atlas);
    ASSERT_EQ(atlas.width(), 64);
    ASSERT_EQ(atlas.height(), 64);

    struct Box {
        int32_t x0, y0, x1, y1;
        int ink = 0;
    };
    std::vector<Box> boxes;
    for (const wchar_t c : {L'A', L'g'}) {
        const TrueTypeGlyph& g = font.m_glyphs.at(c);
        const auto x0 = static_cast<int32_t>(std::lround(g.m_texture_top_left.x * 64 - 0.5f));
        const auto y0 = static_cast<int32_t>(std::lround(g.m_texture_top_left.y * 64 - 0.5f));
        boxes.push_back({x0, y0, x0 + static_cast<int32_t>(g.m_size_on_texture.x) + 2,
                         y0 + static_cast<int32_t>(g.m_size_on_texture.y) + 2});
        EXPECT_GT(g.m_original_width, 8.0f);
    }
    int stray = 0;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            if (atlas.pixels()[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3] == 0)
                continue;
            bool inside = false;
            for (Box& box : boxes)
                if (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1) {
                    ++box.ink;
                    inside = true;
                }
            stray += !inside;
        }
    EXPECT_EQ(stray, 0);
    EXPECT_GT(boxes[0].ink, 40);
    EXPECT_GT(boxes[1].ink, 40);
}

// The list is the file's byte size / 2 code units: a stray last byte is left out, not an error.
TEST(TrueTypeFontBuilderTest, ReadsGlyphListsAsLittleEndianCodeUnits) {
    const std::wstring units = std::wstring(L"Ag\u00e9") + static_cast<wchar_t>(0xD83D) + L" ";
    const std::string bytes("A\0g\0\xe9\0\x3d\xd8 \0", 10);
    const std::string path = test::temp_folder() + "base_ttf_glyphs.txt";
    for (const std::string& file : {bytes, bytes + "x"}) {
        SCOPED_TRACE(file.size());
        test::write_file(path, file);
        std::wifstream in(path, std::ios::binary);
        EXPECT_EQ(read_glyph_list(in), units);
    }
}

}  // namespace
}  // namespace orv::render_system
