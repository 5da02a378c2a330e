#include "orv/base_game/FontsManager.h"
#include "orv/file_system/FileSystemManager.h"
#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/BuiltFontFiles.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/render_system/TrueTypeFontBuilder.h"

#include "platform/glyphs/ScriptedBackend.h"
#include "platform/kernel/Kernel.h"

#include "support/RecordingGraphicsDevice.h"
#include "support/ResourceWorld.h"
#include "support/TempFiles.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BuildDataFolder.h"
#include "demo_data/ContentAreas.h"

namespace {

using orv::test::build_data_folder;

namespace fs = std::filesystem;
namespace glyphs = platform::glyphs;
using namespace orv::render_system;
using orv::test::RecordingTexture;
using orv::test::ResourceWorld;

// The program's font set-up over the data the build wrote: the fonts manager of the game, fonts
// built at run time kept in a folder of the test's own, and a glyph stand-in that knows no face,
// so any font that were built instead of read would show as a face look-up.
class GeneratedFontsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(build_data_folder() + "fonts.bzs")) << build_data_folder();
        m_previous_glyphs = glyphs::set_backend(m_glyphs);
        orv::file_system::file_system_manager().register_file_system(
            L"file", std::make_shared<orv::file_system_pc::PCFileSystem>());
        m_fonts = std::make_shared<orv::base_game::FontsManager>(nullptr, glyph_list_url());
        set_fonts_manager(m_fonts);
    }

    void TearDown() override {
        set_fonts_manager(nullptr);
        glyphs::set_backend(m_previous_glyphs);
    }

    static orv::file_system::Url glyph_list_url() {
        return orv::file_system::Url(
            L"file://" + platform::kernel::wide_from_utf8(build_data_folder() + "fonts/base_ttf_glyphs.txt"));
    }

    const std::string m_built = orv::test::temp_folder() + "built";
    ResourceWorld m_world{build_data_folder(), m_built};
    std::shared_ptr<glyphs::ScriptedBackend> m_glyphs = std::make_shared<glyphs::ScriptedBackend>();
    std::shared_ptr<glyphs::Backend> m_previous_glyphs;
    std::shared_ptr<orv::base_game::FontsManager> m_fonts;
};

TEST_F(GeneratedFontsTest, EveryBakedFontIsReadWithItsAtlasAndNothingIsBuiltAgain) {
    const std::wstring glyph_list = read_glyph_list(glyph_list_url());
    EXPECT_EQ(glyph_list, base_glyph_list());

    for (const orv::demo_data::DemoFont& demo : orv::demo_data::demo_fonts()) {
        SCOPED_TRACE(true_type_font_file_name(demo.face, demo.size, demo.flags));
        const std::shared_ptr<TrueTypeFont> font = get_true_type_font(demo.face, demo.size, demo.flags);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->m_glyphs.size(), glyph_list.size());
        EXPECT_GT(font->m_space_width, 0.0f);
        EXPECT_GE(font->m_line_spacing, static_cast<float>(demo.size));
        EXPECT_NE(get_font_texture(demo.face, demo.size, demo.flags, 0), nullptr);
    }
    EXPECT_EQ(m_glyphs->lookups(), 0);
    EXPECT_FALSE(fs::exists(m_built));
}

// The atlas pixels one glyph owns: its box from the top-left texel, plus the one-pixel margin the
// builder copies on every side but the top and left.
struct GlyphArea {
    int32_t x0, y0, x1, y1;  // x1, y1 exclusive

    bool contains(int32_t x, int32_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

GlyphArea area_of(const TrueTypeGlyph& glyph, uint32_t width, uint32_t height) {
    const auto x = static_cast<int32_t>(std::lround(glyph.m_texture_top_left.x * width - 0.5f));
    const auto y = static_cast<int32_t>(std::lround(glyph.m_texture_top_left.y * height - 0.5f));
    return {x, y, x + static_cast<int32_t>(glyph.m_size_on_texture.x) + 2,
            y + static_cast<int32_t>(glyph.m_size_on_texture.y) + 2};
}

// Rows (relative to the glyph's top) that hold ink: first and last.
std::pair<int32_t, int32_t> inked_rows(const RecordingTexture& atlas, const GlyphArea& area) {
    int32_t first = -1, last = -1;
    for (int32_t y = area.y0; y < area.y1; ++y)
        for (int32_t x = area.x0; x < area.x1; ++x)
            if (atlas.texel(x, y)[3] > 64) {
                if (first < 0)
                    first = y - area.y0;
                last = y - area.y0;
            }
    return {first, last};
}

// Drawn for real (FreeType): every inked texel lies in some glyph's area; "A" and "g" both have
// ink in theirs, the capital reaching higher and the descender lower, on the same line box.
TEST_F(GeneratedFontsTest, AgIsInkedWhereItsGlyphBoxesSayAndNothingElseIs) {
    const std::shared_ptr<TrueTypeFont> font = get_true_type_font("book antiqua", 26, font_flag_regular);
    ASSERT_NE(font, nullptr);
    const auto atlas = std::dynamic_pointer_cast<RecordingTexture>(
        get_font_texture("book antiqua", 26, font_flag_regular, 0));
    ASSERT_NE(atlas, nullptr);
    const uint32_t width = atlas->width();
    const uint32_t height = atlas->height();

    std::vector<GlyphArea> areas;
    for (const auto& [code, glyph] : font->m_glyphs)
        areas.push_back(area_of(glyph, width, height));
    int32_t stray = 0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            if (atlas->texel(x, y)[3] != 0 &&
                std::none_of(areas.begin(), areas.end(), [&](const GlyphArea& area) {
                    return area.contains(static_cast<int32_t>(x), static_cast<int32_t>(y));
                }))
                ++stray;
    EXPECT_EQ(stray, 0);

    const TrueTypeGlyph& a = font->m_glyphs.at(L'A');
    const TrueTypeGlyph& g = font->m_glyphs.at(L'g');
    EXPECT_EQ(a.m_size_on_texture.y, g.m_size_on_texture.y);
    const auto [a_top, a_bottom] = inked_rows(*atlas, area_of(a, width, height));
    const auto [g_top, g_bottom] = inked_rows(*atlas, area_of(g, width, height));
    ASSERT_GE(a_top, 0);
    ASSERT_GE(g_top, 0);
    EXPECT_LT(a_top, g_top);        // the capital's apex above the x-height
    EXPECT_GT(g_bottom, a_bottom);  // the descender below the baseline
    EXPECT_GT(a_bottom - a_top, 26 / 2);
    EXPECT_GT(a.m_original_width, 0.0f);
    EXPECT_GT(g.m_original_width, 0.0f);
}

}  // namespace
