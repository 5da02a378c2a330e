/*
 * Bakes a two-glyph font into a temporary folder and reads both written files back through the
 * font and image loaders, so writer and readers are checked against each other. A second case aims
 * at a folder that does not exist and expects a plain failure.
 */
#include "orv/image/Image.h"
#include "orv/render_system/BuiltFontFiles.h"
#include "orv/render_system/TrueTypeFont.h"

#include "support/TempFiles.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>

namespace orv::render_system {
namespace {

std::vector<std::string> file_names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no specified order, so the names are sorted before they
    // are compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BuiltFontFilesTest, BakesTheFontFileAndItsAtlasSideBySide) {
    const std::filesystem::path folder = test::temp_folder();
    ASSERT_TRUE(bake_true_type_font(L"Ag", "arial", 18, 2, folder));
    EXPECT_EQ(file_names(folder), (std::vector<std::string>{"arial_18_bold.png", "arial_18_bold.ttfd"}));

    TrueTypeFont font;
    std::ifstream font_file(folder / "arial_18_bold.ttfd", std::ios::binary);
    font.load(font_file);
    EXPECT_EQ(font.m_glyphs.size(), 2u);
    EXPECT_GT(font.m_height, 18.0f);
    EXPECT_GT(font.text_width(L"gA"), 18.0f);

    image::Image atlas;
    std::ifstream atlas_file(folder / "arial_18_bold.png", std::ios::binary);
    image::Image::load(atlas_file, image::ImageType::png, atlas);
    EXPECT_EQ(atlas.width(), 64);
    EXPECT_EQ(atlas.height(), 64);
}

TEST(BuiltFontFilesTest, AFolderThatCannotBeWrittenLeavesNothingBehind) {
    // The parent exists but "missing" does not: the bake has to return false instead of creating
    // the folder itself.
    const std::filesystem::path folder = std::filesystem::path(test::temp_folder()) / "missing";
    EXPECT_FALSE(bake_true_type_font(L"A", "arial", 12, 1, folder));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace orv::render_system
