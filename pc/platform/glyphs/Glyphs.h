#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::glyphs {

// The styles a font family is asked for, numbered as the system's text engine numbers them.
enum FontStyle : int32_t {
    font_style_regular = 0,
    font_style_bold = 1,
    font_style_italic = 2,
    font_style_bold_italic = 3,
};

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
};

struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// `length` characters of a text from `first` on.
struct CharacterRange {
    int32_t first = 0;
    int32_t length = 0;
};

// A family's vertical metrics in design units, for one style. The cell ascent and descent bound
// every glyph the family draws, so a line of height line_spacing x em size / em_height holds the
// ink of any character.
struct FamilyMetrics {
    int32_t em_height = 0;
    int32_t cell_ascent = 0;
    int32_t cell_descent = 0;
    int32_t line_spacing = 0;
};

// A grey-level picture: one byte a pixel, rows top to bottom. What the rasteriser draws glyphs
// into and reads their coverage back from.
class GreyBitmap {
public:
    GreyBitmap(int32_t width, int32_t height);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

    void clear(uint8_t value);
    // The value at (x, y); 0 (black) outside the picture.
    uint8_t pixel(int32_t x, int32_t y) const;
    // Paints white over (x, y) with `coverage` (0-255) as a painter's brush would: the pixel moves
    // that far towards white. Outside the picture nothing happens.
    void paint_white(int32_t x, int32_t y, uint8_t coverage);

private:
    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_pixels;
};

// One font family the platform can draw. Sizes are em sizes in pixels. A family object is used
// by one thread at a time.
class FontFamily {
public:
    virtual ~FontFamily() = default;

    // The installed family that serves the requested name.
    virtual std::string name() const = 0;
    virtual FamilyMetrics metrics(FontStyle style) const = 0;
    // How far the pen moves past `code` (a UTF-16 code unit), in pixels, unrounded.
    virtual float advance(wchar_t code, float em_size, FontStyle style) const = 0;
    // Paints the glyph of `code` white into `target`, its pen origin at (`x`, `baseline`).
    virtual void draw(wchar_t code, float em_size, FontStyle style, float x, float baseline,
                      GreyBitmap& target) const = 0;
};

// Finds font families. The program uses FreeType with fontconfig; tests install a scripted one.
class Backend {
public:
    virtual ~Backend() = default;
    // The family that serves `name`, falling back to an installed face; null only when no face
    // can be found at all.
    virtual std::shared_ptr<const FontFamily> find_family(const std::string& name) = 0;
};

// The backend in use; FreeType until `set_backend` installs another.
Backend& backend();
// Installs `backend` (null restores FreeType) and returns the one it replaces.
std::shared_ptr<Backend> set_backend(std::shared_ptr<Backend> backend);

inline std::shared_ptr<const FontFamily> find_family(const std::string& name) {
    return backend().find_family(name);
}

// A family at one em size (pixels) and style. A font without a family has zero metrics, measures
// empty boxes and draws nothing, so a missing face never stops the caller.
class Font {
public:
    Font(std::shared_ptr<const FontFamily> family, float em_size, FontStyle style);

    float em_size() const { return m_em_size; }
    FontStyle style() const { return m_style; }
    const FontFamily* family() const { return m_family.get(); }
    FamilyMetrics metrics() const;

    // The line spacing in pixels: the height of one line of text.
    float height() const;
    // The distance from the top of a line to its baseline, in pixels.
    float ascent() const;

private:
    std::shared_ptr<const FontFamily> m_family;
    float m_em_size;
    FontStyle m_style;
};

// Lays `text` out on one line from the top-left corner of `layout` (no wrapping, no kerning; each
// UTF-16 code unit is one character) and returns, for each range, the box of its characters:
// x where the first starts, y the top of the line, width the sum of their advances, height the
// font's height. A range outside the text gives an empty box at the layout's corner.
std::vector<RectF> measure_character_ranges(const std::wstring& text, const Font& font, const RectF& layout,
                                            const std::vector<CharacterRange>& ranges);

// Draws `text` anti-aliased in white, laid out as `measure_character_ranges` lays it out with the
// line's top-left corner at `origin`: every glyph's ink lies within the line's height and, apart
// from overhangs of slanted or swashed glyphs, within its measured width.
void draw_string(GreyBitmap& target, const std::wstring& text, const Font& font, PointF origin);

}  // namespace platform::glyphs
