/*
 * Checks a font from three sides: measuring text from its glyph table, building file names from
 * style flags, and writing and reading itself as an XML archive. The tests that measure or save
 * fill the public fields by hand and compare with figures worked out in advance. Saving goes to a
 * string, which is then searched by element path, loaded into a second font or cut short to
 * provoke an error. One test loads a handwritten archive instead, so reading is also checked
 * without relying on the writer.
 */
#include "orv/render_system/TrueTypeFont.h"

#include "support/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv::render_system {
namespace {

// Sets the advance alone and leaves the texture fields at their defaults, which is enough wherever
// only widths or failures matter.
TrueTypeGlyph glyph(float advance) {
    TrueTypeGlyph g;
    g.m_original_width = advance;
    return g;
}

TEST(TrueTypeFontTest, TextWidthSumsAdvancesSpacesAndFallbacks) {
    TrueTypeFont font;
    font.m_glyphs = {{L'a', glyph(7.5f)}, {L'b', glyph(8.0f)}, {L'!', glyph(2.5f)}};
    font.m_space_width = 3.25f;
    // Widths add up per character: "a b" is 7.5 + 3.25 + 8.0 = 18.75. The values are binary
    // fractions, so the sums carry no rounding error.
    const struct {
        const wchar_t* text;
        float width;
    } cases[] = {
        {L"a b", 18.75f},
        {L"", 0.0f},
        {L"   ", 9.75f},      // no glyph for the space itself
        {L"a\u00e9", 10.0f},  // a missing character measures as the smallest code, '!'
        {L"zz b", 2.5f + 2.5f + 3.25f + 8.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_FLOAT_EQ(font.text_width(c.text), c.width);
    }
    // With no glyphs there is no smallest code to fall back on, so 'x' and 'y' add nothing and
    // only the space's 2.0 remains.
    TrueTypeFont empty;
    empty.m_space_width = 2.0f;
    EXPECT_FLOAT_EQ(empty.text_width(L"x y"), 2.0f);
}

TEST(TrueTypeFontTest, FileNamesAppendTheStyleFlagsInOrder) {
    // Bits 1, 2 and 4 each append one word, in that order whatever the combination. Bit 8 has no
    // word, so 8 | 2 gives the same name as 2.
    const struct {
        uint32_t flags;
        const char* name;
    } cases[] = {
        {0, "serif_14.ttfd"},
        {1, "serif_14_regular.ttfd"},
        {2, "serif_14_bold.ttfd"},
        {4, "serif_14_italic.ttfd"},
        {3, "serif_14_regular_bold.ttfd"},
        {6, "serif_14_bold_italic.ttfd"},
        {7, "serif_14_regular_bold_italic.ttfd"},
        {8 | 2, "serif_14_bold.ttfd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(true_type_font_file_name("serif", 14, c.flags), c.name);
}

TEST(TrueTypeFontTest, ArchiveUsesTheStoredItemNamesAndCodesAsNumbers) {
    TrueTypeFont font;
    TrueTypeGlyph a;
    a.m_texture_top_left = {0.25f, 0.5f};
    a.m_texture_bottom_right = {0.375f, 0.75f};
    a.m_size_on_texture = {9.0f, 14.0f};
    a.m_original_width = 7.5f;
    font.m_glyphs = {{L'A', a}, {L'\u00e9', glyph(6.0f)}};
    font.m_height = 16.5f;
    font.m_ascent = 12.0f;
    font.m_descent = 3.5f;
    font.m_line_spacing = 16.5f;
    font.m_space_width = 4.25f;

    std::ostringstream out;
    font.save(out);
    const std::string xml = out.str();
    std::vector<std::string> items;
    // Keeps only the font's direct members and the glyph table's own elements. The prefix is 26
    // characters long, hence the substr below. Searching for "/item/" with its closing slash drops
    // what lies inside an item but keeps "m_glyphs/item" and "m_glyphs/item_version".
    for (const std::string& path : test::xml_element_paths(xml))
        if (path.rfind("boost_serialization/_this/", 0) == 0 && path.find("/item/") == std::string::npos)
            items.push_back(path.substr(26));
    EXPECT_EQ(items, (std::vector<std::string>{"Base", "m_glyphs", "m_glyphs/count", "m_glyphs/item_version",
                                               "m_glyphs/item", "m_glyphs/item", "m_height", "m_ascent",
                                               "m_descent", "m_line_spacing", "m_space_width"}));
    // The key is stored as the decimal code of L'A', not as the character itself.
    EXPECT_EQ(test::xml_element_text(xml, "boost_serialization/_this/m_glyphs/item/first"), "65");
    const auto paths = test::xml_element_paths(xml);
    for (const char* item :
         {"m_texture_top_left/x", "m_texture_bottom_right/y", "m_size_on_texture/x", "m_original_width"})
        EXPECT_NE(std::find(paths.begin(), paths.end(),
                            std::string("boost_serialization/_this/m_glyphs/item/second/") + item),
                  paths.end())
            << item;

    TrueTypeFont loaded;
    std::istringstream in(xml);
    loaded.load(in);
    EXPECT_EQ(loaded.m_glyphs, font.m_glyphs);
    EXPECT_EQ(loaded.m_height, 16.5f);
    EXPECT_EQ(loaded.m_ascent, 12.0f);
    EXPECT_EQ(loaded.m_descent, 3.5f);
    EXPECT_EQ(loaded.m_line_spacing, 16.5f);
    EXPECT_EQ(loaded.m_space_width, 4.25f);
}

TEST(TrueTypeFontTest, DamagedFilesFailWithAnError) {
    TrueTypeFont font;
    font.m_glyphs = {{L'A', glyph(7.0f)}, {L'B', glyph(8.0f)}};
    std::ostringstream out;
    font.save(out);
    const std::string xml = out.str();
    // Nothing at all, the first half, and everything but the last 10 characters. The last cut
    // falls in the closing root tag, after the font's data, and must still fail.
    for (const std::string& damaged :
         {std::string(), xml.substr(0, xml.size() / 2), xml.substr(0, xml.size() - 10)}) {
        SCOPED_TRACE(damaged.size());
        TrueTypeFont loaded;
        std::istringstream in(damaged);
        EXPECT_THROW(loaded.load(in), std::exception);
    }
}

TEST(TrueTypeFontTest, LoadsAFileOfArchiveVersionFive) {
    // Class attributes appear only where a class is first met, so the second texture corner has
    // none. Key 103 is the code of 'g'.
    const std::string xml = test::xml_v5_document(R"(<_this class_id="0" tracking_level="0" version="0">
<Base class_id="1" tracking_level="0" version="0"></Base>
<m_glyphs class_id="2" tracking_level="0" version="0">
<count>1</count><item_version>0</item_version>
<item class_id="3" tracking_level="0" version="0">
<first>103</first>
<second class_id="4" tracking_level="0" version="0">
<m_texture_top_left class_id="5" tracking_level="0" version="0"><x>0.1</x><y>0.2</y></m_texture_top_left>
<m_texture_bottom_right><x>0.3</x><y>0.4</y></m_texture_bottom_right>
<m_size_on_texture class_id="6" tracking_level="0" version="0"><x>11</x><y>15</y></m_size_on_texture>
<m_original_width>8.5</m_original_width>
</second>
</item>
</m_glyphs>
<m_height>15.2</m_height><m_ascent>12</m_ascent><m_descent>3</m_descent>
<m_line_spacing>15.2</m_line_spacing><m_space_width>4</m_space_width>
</_this>)");
    TrueTypeFont font;
    std::istringstream in(xml);
    font.load(in);
    ASSERT_EQ(font.m_glyphs.size(), 1u);
    const TrueTypeGlyph& g = font.m_glyphs.at(L'g');
    EXPECT_FLOAT_EQ(g.m_texture_bottom_right.y, 0.4f);
    EXPECT_FLOAT_EQ(g.m_size_on_texture.x, 11.0f);
    EXPECT_FLOAT_EQ(g.m_original_width, 8.5f);
    EXPECT_FLOAT_EQ(font.m_height, 15.2f);
    EXPECT_FLOAT_EQ(font.m_space_width, 4.0f);
    // Uses the loaded advance and space width together: 8.5 + 4 + 8.5 = 21.
    EXPECT_FLOAT_EQ(font.text_width(L"g g"), 21.0f);
}

TEST(TrueTypeFontTest, IsTheTrueTypeFontResourceType) {
    EXPECT_EQ(rt_true_type_font().name(), "rt_true_type_font");
    EXPECT_EQ(TrueTypeFont().type_id(), TrueTypeFont::static_type_id());
}

}  // namespace
}  // namespace orv::render_system
