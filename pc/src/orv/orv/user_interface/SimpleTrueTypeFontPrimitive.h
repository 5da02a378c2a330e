#pragma once
#include "orv/graphics/DynamicPrimitive.h"
#include "orv/mathematics/Vector2.h"
#include "orv/render_system/TextVertex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace orv::render_system {
class MaterialInstance;
class RenderContext;
class TrueTypeFont;
struct RenderParameters;
}  // namespace orv::render_system

namespace orv::user_interface {

// One line of text in one TrueType font: a textured quad per visible character, cut from the
// font's glyph atlas and drawn with the font material. Rebuilt on every draw.
class SimpleTrueTypeFontPrimitive {
public:
    using Point = mathematics::Vector2<float>;

    // The fonts manager's font (name, size, style flags), and an instance of "default_font.rm"
    // with the font's atlas on the render context's device in channel 0.
    SimpleTrueTypeFontPrimitive(render_system::RenderContext& render_context, const std::string& font_name,
                                int32_t size, uint32_t style_flags);
    ~SimpleTrueTypeFontPrimitive();
    SimpleTrueTypeFontPrimitive& operator=(const SimpleTrueTypeFontPrimitive&) = delete;

    // The same font, a clone of the material instance, empty geometry.
    std::shared_ptr<SimpleTrueTypeFontPrimitive> clone() const;

    // Lays `text` out on one line inside a box of `box_size` by the alignment flags, starting
    // each glyph on a whole pixel, and draws it. Line breaks are not interpreted. Draws nothing
    // when no quad results (no text, only spaces, or a font without glyphs). A text of more than
    // k_glyphs_per_draw glyphs is drawn in several draws, each of at most that many.
    void draw_text(render_system::RenderParameters& parameters, const std::wstring& text,
                   const Point& box_size, uint8_t alignment);

    Point m_offset{0, 0};  // not used by the text build
    std::shared_ptr<render_system::TrueTypeFont> m_font;
    std::shared_ptr<render_system::MaterialInstance> m_material;
    graphics::DynamicPrimitive<render_system::TextVertex> m_geometry;

    // The most glyphs one draw carries: their vertices must stay within what 16-bit indices and
    // the device's vertex count reach.
    static constexpr std::size_t k_glyphs_per_draw = graphics::k_vertices_per_draw / 4;

private:
    SimpleTrueTypeFontPrimitive(const SimpleTrueTypeFontPrimitive& other);

    // Fills the geometry with the quads of the characters from `next` on, up to
    // k_glyphs_per_draw of them, moving `next` and the pen past what it laid out.
    void build_glyphs(const std::wstring& text, std::size_t& next, Point& pen);
};

// The pen position after the first `count` characters of `text` (count < 0: the whole text) laid
// out in a box of `box_size` by the alignment flags. x: from the left, the centre
// ((box width - text width) / 2) or the right (box width - text width), the later flag winning,
// plus the width of those characters. y is the line's bottom, on which glyphs stand: the font's
// height for top, (box height + font height) / 2 for centre, the box height for bottom, else 0.
SimpleTrueTypeFontPrimitive::Point text_position(uint8_t alignment, const std::wstring& text,
                                                 const render_system::TrueTypeFont& font, int32_t count,
                                                 const SimpleTrueTypeFontPrimitive::Point& box_size);

}  // namespace orv::user_interface
