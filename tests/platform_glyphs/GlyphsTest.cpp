/*
 * Tests font lookup, text measuring and glyph drawing. Most tests use installed faces; the last
 * two install a ScriptedBackend to get no face at all or one with round numbers. find_family gives
 * a family, Font adds size and style to it, then measure_character_ranges returns boxes and
 * draw_string inks a GreyBitmap. The scripted tests put the former backend back right after the
 * lookup, and a family found earlier goes on working without it.
 */
#include "platform/glyphs/Glyphs.h"
#include "platform/glyphs/ScriptedBackend.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace platform::glyphs {
namespace {

const FontStyle k_styles[] = {font_style_regular, font_style_bold, font_style_italic, font_style_bold_italic};

// Printable ASCII and a few accented and tall Latin-1 letters.
std::wstring sample_characters() {
    std::wstring text;
    // Starts at 33 to leave out the space, which has no ink and would fail the check that every
    // sample character draws something.
    for (wchar_t c = 33; c < 127; ++c)
        text += c;
    // Written as escapes so that the text does not depend on the encoding of the source file. The
    // accented capitals reach high above the line and the cedilla below it, which tries the top
    // and bottom of the box.
    text += L"\u00c5\u00c9\u00d6\u00e7\u00f1\u00fc\u00df";
    return text;
}

// A machine with more fonts: a configuration that puts another installed face before every
// request, as a font package claiming these names would. Each test runs in its own process, so
// fontconfig starts with it.
void prefer_another_face_everywhere() {
    const std::string path = orv::test::temp_folder() + "fonts.conf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before fontconfig can read it. The system configuration is included first, to keep the
    // installed fonts known, and the edit then prepends its family to each pattern.
    std::ofstream(path) << R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans Mono</string></edit>
  </match>
</fontconfig>
)";
    setenv("FONTCONFIG_FILE", path.c_str(), 1);
}

TEST(GlyphsTest, FamiliesTheDataNamesArePinnedWhateverElseIsInstalled) {
    // Has to come before the first find_family, because fontconfig picks up FONTCONFIG_FILE when
    // it loads its configuration.
    prefer_another_face_everywhere();
    // The last row proves that the configuration took effect: an unlisted name gets the prepended
    // face. The rows before it would get that face too if they were not pinned.
    const struct {
        const char* requested;
        const char* expected;
    } cases[] = {
        {"arial", "Liberation Sans"},           {"Courier", "Liberation Mono"},
        {"book antiqua", "DejaVu Serif"},       {"impact", "DejaVu Sans Condensed"},
        {"no such face anywhere", "DejaVu Sans Mono"},  // not pinned: fontconfig's choice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        const auto family = find_family(c.requested);
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(family->name(), c.expected);
        for (const FontStyle style : k_styles) {
            const FamilyMetrics m = family->metrics(style);
            EXPECT_GT(m.em_height, 0);
            EXPECT_GT(m.cell_ascent, 0);
            EXPECT_GT(m.cell_descent, 0);
            EXPECT_GE(m.line_spacing, m.cell_ascent + m.cell_descent);
        }
    }
    // Each style is a face of its own: bold is wider, italic no wider than regular.
    const auto arial = find_family("arial");
    EXPECT_GT(arial->advance(L'm', 100.0f, font_style_bold), arial->advance(L'm', 100.0f, font_style_regular));
    EXPECT_LE(arial->advance(L'm', 100.0f, font_style_italic), arial->advance(L'm', 100.0f, font_style_regular));
}

// The rasteriser measures a character with its line at (0, 0), draws it at (1, 1), and copies the
// columns from trunc(x) to trunc(x) + ceil(width) + ceil(height * 0.15) + 1 and the rows from
// trunc(y) while below y + height + 2. Every inked pixel must lie inside that box.
TEST(GlyphsTest, DrawnInkStaysInsideTheMeasuredBoxes) {
    const std::wstring characters = sample_characters();
    for (const char* name : {"arial", "courier", "book antiqua", "impact"}) {
        const auto family = find_family(name);
        ASSERT_NE(family, nullptr);
        for (const FontStyle style : k_styles) {
            for (const float size : {12.0f, 31.0f}) {
                const Font font(family, size, style);
                GreyBitmap bitmap(120, 120);  // room for the largest glyph at 31 pixels
                for (const wchar_t c : characters) {
                    SCOPED_TRACE(std::string(name) + " style " + std::to_string(style) + " size " +
                                 std::to_string(size) + " code " + std::to_string(c));
                    // The bitmap is reused for every character, so ink left by the previous one
                    // would be counted again.
                    bitmap.clear(0);
                    draw_string(bitmap, std::wstring(1, c), font, {1.0f, 1.0f});
                    // The layout is far larger than any glyph, so it cannot cut or wrap the
                    // character; {0, 1} means one character from index 0.
                    const RectF box = measure_character_ranges(std::wstring(1, c), font,
                                                               {0, 0, 100000, 100000}, {{0, 1}})[0];
                    // The casts cut towards zero, as trunc does. With x 0, y 0, width 8.3 and
                    // height 13.8, right is 9 + 3 + 1 = 13 and that column still counts as inside;
                    // bottom is 15.8, so row 15 is the last one inside.
                    const auto left = static_cast<int32_t>(box.x);
                    const auto right =
                        left + static_cast<int32_t>(std::ceil(box.width) + std::ceil(box.height * 0.15f)) + 1;
                    const auto top = static_cast<int32_t>(box.y);
                    const float bottom = box.y + box.height + 2.0f;
                    int inked = 0;
                    int outside = 0;
                    for (int32_t y = 0; y < bitmap.height(); ++y)
                        for (int32_t x = 0; x < bitmap.width(); ++x)
                            if (bitmap.pixel(x, y) > 0) {
                                ++inked;
                                if (x < left || x > right || y < top || static_cast<float>(y) >= bottom)
                                    ++outside;
                            }
                    // Without this, a character that drew nothing would pass, as it has no pixel
                    // outside either.
                    EXPECT_GT(inked, 0);
                    EXPECT_EQ(outside, 0);
                }
            }
        }
    }
}

TEST(GlyphsTest, MeasuresAdvancesInPixelsThatScaleWithTheEmSize) {
    const auto family = find_family("arial");
    ASSERT_NE(family, nullptr);
    const Font small(family, 14.0f, font_style_regular);
    const Font large(family, 1400.0f, font_style_regular);
    const RectF layout{0, 0, 100000, 100000};
    // The space is measured as the gap between the two letters at a hundred times the size. If the
    // first box ran from 0 to 780 and the second began at 1170, the space would be 390 / 100 = 3.9
    // pixels at size 14. Agreement with the direct measurement to 0.001 rules out advances rounded
    // to whole pixels.
    const auto a_a = measure_character_ranges(L"a a", large, layout, {{0, 1}, {2, 1}});
    const float space = (a_a[1].x - (a_a[0].x + a_a[0].width)) / 100.0f;
    EXPECT_NEAR(space, measure_character_ranges(L" ", small, layout, {{0, 1}})[0].width, 1e-3f);
    EXPECT_GT(space, 2.0f);
    EXPECT_LT(space, 7.0f);

    // The layout origin (5, 7) shifts every box. The second box begins where the first ends, and
    // the two-character range is as wide as both together, so no kerning is applied between them.
    const auto boxes =
        measure_character_ranges(L"Wi", small, {5, 7, 100000, 100000}, {{0, 1}, {1, 1}, {0, 2}});
    EXPECT_FLOAT_EQ(boxes[0].x, 5.0f);
    EXPECT_FLOAT_EQ(boxes[0].y, 7.0f);
    EXPECT_FLOAT_EQ(boxes[1].x, 5.0f + boxes[0].width);
    EXPECT_FLOAT_EQ(boxes[2].width, boxes[0].width + boxes[1].width);
    EXPECT_GT(boxes[0].width, boxes[1].width);
    // The height of a box is that of the whole line, not of the ink in it.
    EXPECT_FLOAT_EQ(boxes[0].height, small.height());
    EXPECT_GT(small.height(), 14.0f);  // the line is taller than the em
    EXPECT_LT(small.ascent(), small.height());

    // Bold faces are wider.
    const Font bold(family, 14.0f, font_style_bold);
    EXPECT_GT(measure_character_ranges(L"mmmm", bold, layout, {{0, 4}})[0].width,
              measure_character_ranges(L"mmmm", small, layout, {{0, 4}})[0].width);
}

TEST(GlyphsTest, RangesOutsideTheTextMeasureEmpty) {
    const Font font(find_family("arial"), 20.0f, font_style_regular);
    // The text has indices 0 and 1. The ranges start at its end, run past it, start before it and
    // have no length. {1, 5} is not cut down to the one character it does cover: like the others
    // it gives an empty box at the layout origin.
    const auto boxes =
        measure_character_ranges(L"ab", font, {3, 4, 100, 100}, {{2, 1}, {1, 5}, {-1, 1}, {0, 0}});
    for (const RectF& box : boxes) {
        EXPECT_FLOAT_EQ(box.x, 3.0f);
        EXPECT_FLOAT_EQ(box.y, 4.0f);
        EXPECT_FLOAT_EQ(box.width, 0.0f);
        EXPECT_FLOAT_EQ(box.height, 0.0f);
    }
}

TEST(GlyphsTest, DrawsWhiteAntiAliasedGlyphsOnBlack) {
    const Font font(find_family("arial"), 40.0f, font_style_regular);
    GreyBitmap bitmap(100, 100);
    bitmap.clear(0);
    draw_string(bitmap, L"O", font, {1.0f, 1.0f});
    int full = 0;
    int partial = 0;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            // Comparisons add 0 or 1. Full pixels come from inside the stroke and partial ones
            // from its edges; without anti-aliasing there would be no partial ones.
            full += bitmap.pixel(x, y) == 255;
            partial += bitmap.pixel(x, y) > 0 && bitmap.pixel(x, y) < 255;
        }
    EXPECT_GT(full, 20);
    EXPECT_GT(partial, 10);
    // The centre of the ring stays black.
    const RectF box = measure_character_ranges(L"O", font, {1, 1, 1000, 1000}, {{0, 1}})[0];
    EXPECT_EQ(bitmap.pixel(static_cast<int32_t>(box.x + box.width / 2),
                           static_cast<int32_t>(1.0f + font.ascent() - 40.0f * 0.35f)),
              0);
}

TEST(GlyphsTest, WithoutAnyFaceFontsMeasureAndDrawNothing) {
    auto scripted = std::make_shared<ScriptedBackend>();
    const auto previous = set_backend(scripted);
    const auto family = find_family("arial");
    set_backend(previous);
    EXPECT_EQ(family, nullptr);
    // One lookup shows that the null came from the scripted backend and not from a family
    // remembered earlier.
    EXPECT_EQ(scripted->lookups(), 1);

    // A Font may be built on a null family; it then has no height, measures empty boxes and leaves
    // the bitmap untouched.
    const Font font(family, 20.0f, font_style_bold);
    EXPECT_EQ(font.height(), 0.0f);
    EXPECT_EQ(font.ascent(), 0.0f);
    const RectF box = measure_character_ranges(L"ab", font, {0, 0, 100, 100}, {{0, 1}})[0];
    EXPECT_EQ(box.width, 0.0f);
    EXPECT_EQ(box.height, 0.0f);
    GreyBitmap bitmap(10, 10);
    bitmap.clear(0);
    draw_string(bitmap, L"ab", font, {1, 1});
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(bitmap.pixel(x, y), 0);
}

TEST(GlyphsTest, ScriptedGlyphsFillTheirCells) {
    auto scripted = std::make_shared<ScriptedBackend>();
    // At size 8 the line is 8 * 1200 / 1000 = 9.6 high, the ascent 8 * 750 / 1000 = 6 and the
    // descent 2. W advances 1.0 em, or 8 pixels, and other characters 0.5 em, or 4. A cell is
    // ascent plus descent, 8 rows, so the extra line spacing stays black.
    scripted->add_family("blocks", {{1000, 750, 250, 1200}, 0.5f, {{L'W', 1.0f}}});
    const auto previous = set_backend(scripted);
    const Font font(find_family("blocks"), 8.0f, font_style_regular);
    set_backend(previous);
    EXPECT_FLOAT_EQ(font.height(), 9.6f);
    EXPECT_FLOAT_EQ(font.ascent(), 6.0f);
    GreyBitmap bitmap(20, 20);
    bitmap.clear(0);
    draw_string(bitmap, L"Wa", font, {1.0f, 1.0f});
    // W covers columns 1-8 and a columns 9-12, rows 1-8 (ascent 6 above the baseline at 7, 2 below).
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            EXPECT_EQ(bitmap.pixel(x, y), (x >= 1 && x <= 12 && y >= 1 && y <= 8) ? 255 : 0) << x << "," << y;
}

}  // namespace
}  // namespace platform::glyphs
