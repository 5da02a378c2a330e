/*
 * Stretches a bordered atlas rectangle over its owner and tints it with the owner's colours.
 * Attaching and resizing both go through rebuild, which refreshes the colours and the grid; a
 * colour change alone touches only the material. render draws whatever grid was built last.
 */
#include "orv/user_interface/StretchRectangleRenderable.h"

#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/AtlasGeometry.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(StretchRectangleRenderable)

StretchRectangleRenderable::StretchRectangleRenderable(const Point& atlas_origin,
                                                       render_system::RenderContext& render_context,
                                                       const Point& atlas_size, float border)
    : m_material(create_user_interface_material(render_context)),
      m_geometry(&render_context.device()),
      m_atlas_origin(atlas_origin),
      m_atlas_size(atlas_size),
      m_border(border) {}

StretchRectangleRenderable::StretchRectangleRenderable(const StretchRectangleRenderable& other)
    : m_material(other.m_material->clone()),
      m_geometry(other.m_geometry.device()),
      m_atlas_origin(other.m_atlas_origin),
      m_atlas_size(other.m_atlas_size),
      m_border(other.m_border),
      m_vertex_colour(other.m_vertex_colour) {
    // Unlike a fresh object, a copy takes the built grid along and can be drawn before it has an
    // owner.
    m_geometry.vertices = other.m_geometry.vertices;
    m_geometry.indices = other.m_geometry.indices;
}

std::shared_ptr<render_system::BaseRenderable> StretchRectangleRenderable::on_clone() {
    // A derived class that does not override this gets a plain StretchRectangleRenderable as its
    // clone.
    return std::shared_ptr<StretchRectangleRenderable>(new StretchRectangleRenderable(*this));
}

void StretchRectangleRenderable::render(render_system::RenderParameters& parameters) {
    if (m_geometry.indices.empty())
        return;
    m_material->render(parameters, m_geometry);
}

void StretchRectangleRenderable::on_attach() {
    rebuild();
}

void StretchRectangleRenderable::on_size_changed() {
    rebuild();
}

void StretchRectangleRenderable::on_colour_changed() {
    // No new grid is needed, as the owner's colours live in the material; m_vertex_colour goes
    // into the vertices and shows only after a rebuild.
    copy_owner_colours(*m_material);
}

void StretchRectangleRenderable::rebuild() {
    copy_owner_colours(*m_material);
    // Without an owner the grid is built for size zero.
    const Point size = owner() ? Point{owner()->width(), owner()->height()} : Point{0, 0};
    AtlasGeometry{m_geometry.vertices, m_geometry.indices}.build_stretch_grid(
        m_atlas_origin, m_atlas_size, m_border, size, m_vertex_colour);
}

}  // namespace orv::user_interface
