/*
 * Lays one line of text out as textured quads and draws it in batches. draw_text asks
 * text_position for the starting pen, then alternates between build_glyphs, which fills the shared
 * geometry, and the material, which draws it. The pen and the index of the next character carry
 * over from batch to batch, so a long line continues where the last draw stopped.
 */
#include "orv/user_interface/SimpleTrueTypeFontPrimitive.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/Material.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/BaseControl.h"

#include <cmath>

namespace orv::user_interface {

SimpleTrueTypeFontPrimitive::SimpleTrueTypeFontPrimitive(render_system::RenderContext& render_context,
                                                         const std::string& font_name, int32_t size,
                                                         uint32_t style_flags)
    : m_font(render_system::get_true_type_font(font_name, size, style_flags)),
      m_material(std::make_shared<render_system::MaterialInstance>()),
      m_geometry(&render_context.device()) {
    const uint8_t device_index = render_context.device().m_index;
    m_material->m_material = render_system::get_material("default_font.rm", device_index);
    // Channel 0 must hold the atlas of the same name, size and style as m_font, since the glyphs'
    // texture coordinates refer to it.
    m_material->m_context->textures[0] =
        render_system::get_font_texture(font_name, size, style_flags, device_index);
}

// The font is shared with the original, while the material instance is cloned and the geometry
// starts empty on the same device.
SimpleTrueTypeFontPrimitive::SimpleTrueTypeFontPrimitive(const SimpleTrueTypeFontPrimitive& other)
    : m_offset(other.m_offset),
      m_font(other.m_font),
      m_material(other.m_material->clone()),
      m_geometry(other.m_geometry.device()) {}

SimpleTrueTypeFontPrimitive::~SimpleTrueTypeFontPrimitive() = default;

std::shared_ptr<SimpleTrueTypeFontPrimitive> SimpleTrueTypeFontPrimitive::clone() const {
    return std::shared_ptr<SimpleTrueTypeFontPrimitive>(new SimpleTrueTypeFontPrimitive(*this));
}

// With a box of 100 x 30, a text 40 wide and a font height of 20, centring both ways gives x =
// (100 - 40) / 2 = 30 and y = (30 + 20) / 2 = 25.
SimpleTrueTypeFontPrimitive::Point text_position(uint8_t alignment, const std::wstring& text,
                                                 const render_system::TrueTypeFont& font, int32_t count,
                                                 const SimpleTrueTypeFontPrimitive::Point& box_size) {
    SimpleTrueTypeFontPrimitive::Point pen{0, 0};
    // The whole text is measured only where its width matters. A text wider than the box gives a
    // negative x: centred, 140 in 100 starts at -20.
    if (alignment & (BaseControl::align_centre_x | BaseControl::align_right)) {
        const float whole = font.text_width(text);
        if (alignment & BaseControl::align_centre_x)
            pen.x = (box_size.x - whole) / 2.0f;
        if (alignment & BaseControl::align_right)
            pen.x = box_size.x - whole;
    }
    // A count past the end is harmless, as substr stops at the end of the text; zero leaves the
    // pen at the start of the line.
    if (count < 0)
        pen.x += font.text_width(text);
    else if (count > 0)
        pen.x += font.text_width(text.substr(0, static_cast<std::size_t>(count)));
    // Each test overwrites the one before, so bottom wins over centre and centre over top.
    if (alignment & BaseControl::align_top)
        pen.y = font.m_height;
    if (alignment & BaseControl::align_centre_y)
        pen.y = (box_size.y + font.m_height) / 2.0f;
    if (alignment & BaseControl::align_bottom)
        pen.y = box_size.y;
    return pen;
}

void SimpleTrueTypeFontPrimitive::build_glyphs(const std::wstring& text, std::size_t& next, Point& pen) {
    m_geometry.vertices.clear();
    m_geometry.indices.clear();
    // Needs a font with at least one glyph, which draw_text checks before it calls; the first one
    // in the map stands in for characters the font lacks.
    const render_system::TrueTypeGlyph& fallback = m_font->m_glyphs.begin()->second;
    // The limit counts vertices, four to a glyph, so spaces take up no room in a batch. The index
    // moves on after a space too, because continue still runs the loop's increment.
    for (; next < text.size() && m_geometry.vertices.size() < 4 * k_glyphs_per_draw; ++next) {
        const wchar_t code = text[next];
        if (code == L' ') {
            pen.x += m_font->m_space_width;
            continue;
        }
        const auto found = m_font->m_glyphs.find(code);
        const render_system::TrueTypeGlyph& glyph =
            found != m_font->m_glyphs.end() ? found->second : fallback;
        // Only the drawn position is rounded up; the pen keeps its fraction so that rounding
        // errors do not add up. A pen at 10.4 draws at 11, and after an advance of 7.3 it is at
        // 17.7 and draws at 18.
        const float px = std::ceil(pen.x);
        const float py = std::ceil(pen.y);
        const float w = glyph.m_size_on_texture.x;
        const float h = glyph.m_size_on_texture.y;
        const auto& top_left = glyph.m_texture_top_left;
        const auto& bottom_right = glyph.m_texture_bottom_right;
        // Index of this quad's first vertex. The corners follow as top left, top right, bottom
        // right, bottom left, so the second glyph has b = 4 and the triangles 4, 5, 6 and 4, 6, 7.
        const auto b = static_cast<uint16_t>(m_geometry.vertices.size());
        auto& vertices = m_geometry.vertices;
        vertices.push_back(
            render_system::make_text_vertex(px, py - h, 0, top_left.x, top_left.y, 1, 1, 1, 1));
        vertices.push_back(
            render_system::make_text_vertex(px + w, py - h, 0, bottom_right.x, top_left.y, 1, 1, 1, 1));
        vertices.push_back(
            render_system::make_text_vertex(px + w, py, 0, bottom_right.x, bottom_right.y, 1, 1, 1, 1));
        vertices.push_back(
            render_system::make_text_vertex(px, py, 0, top_left.x, bottom_right.y, 1, 1, 1, 1));
        m_geometry.indices.insert(m_geometry.indices.end(),
                                  {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), b,
                                   static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)});
        // The advance is the glyph's original width, not the width w of its quad on the texture.
        pen.x += glyph.m_original_width;
    }
}

void SimpleTrueTypeFontPrimitive::draw_text(render_system::RenderParameters& parameters,
                                            const std::wstring& text, const Point& box_size,
                                            uint8_t alignment) {
    // Cleared before the early return, so that no quads of an earlier text remain.
    m_geometry.vertices.clear();
    m_geometry.indices.clear();
    // Without glyphs there is nothing to stand in for a missing character.
    if (!m_font || m_font->m_glyphs.empty())
        return;
    Point pen = text_position(alignment, text, *m_font, 0, box_size);
    std::size_t next = 0;
    // Each batch must be drawn before the next is built, because build_glyphs empties the same
    // geometry. Every pass takes at least one character, which ends the loop.
    while (next < text.size()) {
        build_glyphs(text, next, pen);
        // A pass that met only spaces, such as those trailing a full batch, leaves nothing to
        // draw.
        if (!m_geometry.vertices.empty())
            m_material->render(parameters, m_geometry);
    }
}

}  // namespace orv::user_interface
