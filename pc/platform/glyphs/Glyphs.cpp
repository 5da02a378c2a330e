/*
 * Lays text out on one line, measures ranges of it and paints it in white, leaving glyph shapes
 * and advances to the family that the installed backend supplies. Measuring and drawing take their
 * pen positions from the same helper, so a box measured from a corner matches the glyphs drawn
 * from that corner. Vertical metrics arrive in design units and are scaled to pixels by em size
 * over em height.
 */
#include "platform/glyphs/Glyphs.h"

#include "platform/common/InstalledBackend.h"
#include "platform/glyphs/FreeTypeBackend.h"

#include <algorithm>
#include <utility>

namespace platform::glyphs {

namespace {
using Installed = common::InstalledBackend<Backend, FreeTypeBackend>;
}

Backend& backend() {
    return Installed::get();
}

std::shared_ptr<Backend> set_backend(std::shared_ptr<Backend> backend) {
    return Installed::set(std::move(backend));
}

// Negative sizes become 0. The pixel count reads the clamped members, which works because they are
// declared before m_pixels; every pixel starts at 0.
GreyBitmap::GreyBitmap(int32_t width, int32_t height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {}

void GreyBitmap::clear(uint8_t value) {
    std::fill(m_pixels.begin(), m_pixels.end(), value);
}

uint8_t GreyBitmap::pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void GreyBitmap::paint_white(int32_t x, int32_t y, uint8_t coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage == 0)
        return;
    uint8_t& value = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    // Moves the value by its remaining distance to 255, rounded to nearest: 100 with coverage 128
    // gains (155 * 128 + 127) / 255 = 78 and becomes 178. Coverage 255 lands exactly on 255, so
    // the sum cannot wrap and overlapping glyphs never darken a pixel.
    value = static_cast<uint8_t>(value + ((255 - value) * coverage + 127) / 255);
}

Font::Font(std::shared_ptr<const FontFamily> family, float em_size, FontStyle style)
    : m_family(std::move(family)), m_em_size(em_size), m_style(style) {}

FamilyMetrics Font::metrics() const {
    return m_family ? m_family->metrics(m_style) : FamilyMetrics{};
}

float Font::height() const {
    const FamilyMetrics m = metrics();
    return m.em_height > 0 ? static_cast<float>(m.line_spacing) * m_em_size / static_cast<float>(m.em_height)
                           : 0.0f;
}

float Font::ascent() const {
    const FamilyMetrics m = metrics();
    return m.em_height > 0 ? static_cast<float>(m.cell_ascent) * m_em_size / static_cast<float>(m.em_height)
                           : 0.0f;
}

namespace {

// The pen position before each character and after the last one.
std::vector<float> pen_positions(const std::wstring& text, const Font& font, float start) {
    std::vector<float> pens;
    // One entry more than the characters, so a range that ends with the text still finds its end
    // pen.
    pens.reserve(text.size() + 1);
    float pen = start;
    pens.push_back(pen);
    for (const wchar_t code : text) {
        if (font.family())
            pen += font.family()->advance(code, font.em_size(), font.style());
        pens.push_back(pen);
    }
    return pens;
}

}  // namespace

std::vector<RectF> measure_character_ranges(const std::wstring& text, const Font& font, const RectF& layout,
                                            const std::vector<CharacterRange>& ranges) {
    const std::vector<float> pens = pen_positions(text, font, layout.x);
    const auto count = static_cast<int64_t>(text.size());
    std::vector<RectF> boxes;
    boxes.reserve(ranges.size());
    for (const CharacterRange& range : ranges) {
        // 64-bit, so that adding two large 32-bit values cannot overflow before the bounds check.
        const int64_t first = range.first;
        const int64_t last = first + range.length;
        if (!font.family() || first < 0 || range.length <= 0 || last > count) {
            boxes.push_back({layout.x, layout.y, 0.0f, 0.0f});
            continue;
        }
        // For five characters and the range {3, 2}, last is 5 and the width is pens[5] - pens[3].
        boxes.push_back({pens[first], layout.y, pens[last] - pens[first], font.height()});
    }
    return boxes;
}

void draw_string(GreyBitmap& target, const std::wstring& text, const Font& font, PointF origin) {
    if (!font.family())
        return;
    const std::vector<float> pens = pen_positions(text, font, origin.x);
    // The origin is the top of the line, while families draw from the baseline.
    const float baseline = origin.y + font.ascent();
    for (std::size_t i = 0; i < text.size(); ++i)
        font.family()->draw(text[i], font.em_size(), font.style(), pens[i], baseline, target);
}

}  // namespace platform::glyphs
