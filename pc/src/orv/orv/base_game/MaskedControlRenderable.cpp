/*
 * Keeps one textured quad in step with the box of its owner control and draws it. A size change
 * rebuilds vertices and indices from the owner's box and the texture in the material's first slot;
 * render then hands that geometry to the material. A colour change touches only the material, so
 * it needs no rebuild.
 */
#include "orv/base_game/MaskedControlRenderable.h"

#include "orv/graphics/BaseTexture.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(MaskedControlRenderable)

MaskedControlRenderable::MaskedControlRenderable(const Point& texture_origin,
                                                 render_system::RenderContext& render_context,
                                                 const Point& texture_size,
                                                 std::shared_ptr<graphics::BaseTexture> texture)
    : m_material(user_interface::create_user_interface_material(render_context)),
      m_geometry(&render_context.device()),
      m_texture_origin(texture_origin),
      m_texture_size(texture_size) {
    // This slot is the only hold the class keeps on the texture; on_size_changed reads it back
    // from here.
    m_material->m_context->textures[0] = std::move(texture);
}

// Only the device is taken from the other geometry: its vertices were laid out for another owner's
// box.
MaskedControlRenderable::MaskedControlRenderable(const MaskedControlRenderable& other)
    : m_material(other.m_material->clone()),
      m_geometry(other.m_geometry.device()),
      m_texture_origin(other.m_texture_origin),
      m_texture_size(other.m_texture_size) {}

std::shared_ptr<render_system::BaseRenderable> MaskedControlRenderable::on_clone() {
    return std::shared_ptr<MaskedControlRenderable>(new MaskedControlRenderable(*this));
}

void MaskedControlRenderable::render(render_system::RenderParameters& parameters) {
    if (!m_geometry.indices.empty())
        m_material->render(parameters, m_geometry);
}

void MaskedControlRenderable::on_size_changed() {
    // Cleared before the checks below, so a layer that has lost its owner or texture stops drawing
    // instead of keeping its old quad.
    m_geometry.vertices.clear();
    m_geometry.indices.clear();
    const std::shared_ptr<graphics::BaseTexture>& texture = m_material->m_context->textures[0];
    // Without a texture (a layer whose picture is not in the data) there is nothing to show.
    if (!owner() || !texture || texture->width() == 0 || texture->height() == 0)
        return;
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    const Point a = owner()->alignment_offset();
    const float w = owner()->width();
    const float h = owner()->height();
    const Point o = m_texture_origin;
    const Point s = m_texture_size;
    // u and v come in texels and leave as fractions of the texture: with a width of 256, u = 64
    // becomes 64/256 + 0.5/256, about 0.25195.
    auto corner = [&](float x, float y, float u, float v) {
        m_geometry.vertices.push_back(
            user_interface::make_white_vertex(x, y, u / tw + 0.5f / tw, v / th + 0.5f / th));
    };
    corner(a.x, a.y, o.x, o.y);
    corner(a.x, a.y + h, o.x, o.y + s.y);
    corner(a.x + w, a.y + h, o.x + s.x, o.y + s.y);
    corner(a.x + w, a.y, o.x + s.x, o.y);
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way; this
    // relies on the order of the four calls above.
    m_geometry.indices = {0, 1, 2, 0, 2, 3};
}

void MaskedControlRenderable::on_colour_changed() {
    copy_owner_colours(*m_material);
}

}  // namespace orv::base_game
