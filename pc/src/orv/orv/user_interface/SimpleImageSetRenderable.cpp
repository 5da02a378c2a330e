/*
 * Shows one frame of an atlas grid at the size of its owner. Geometry is made only in
 * on_size_changed, from the grid, the current frame and the last seen size; render just hands it
 * to the material. Setting m_frame therefore changes nothing on screen until on_size_changed runs
 * again.
 */
#include "orv/user_interface/SimpleImageSetRenderable.h"

#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/RenderContext.h"
#include "orv/user_interface/AtlasGeometry.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(SimpleImageSetRenderable)

SimpleImageSetRenderable::SimpleImageSetRenderable(const Point& atlas_origin,
                                                   render_system::RenderContext& render_context,
                                                   const Point& frame_size, uint32_t columns)
    : m_material(create_user_interface_material(render_context)),
      m_geometry(&render_context.device()),
      m_atlas_origin(atlas_origin),
      m_frame_size(frame_size),
      m_columns(columns) {}

// The geometry starts empty on the same device and m_size starts at zero, so a copy has no quad
// until its own on_size_changed.
SimpleImageSetRenderable::SimpleImageSetRenderable(const SimpleImageSetRenderable& other)
    : m_material(other.m_material->clone()),
      m_geometry(other.m_geometry.device()),
      m_atlas_origin(other.m_atlas_origin),
      m_frame_size(other.m_frame_size),
      m_columns(other.m_columns),
      m_frame(other.m_frame) {}

std::shared_ptr<render_system::BaseRenderable> SimpleImageSetRenderable::on_clone() {
    // The copy constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<SimpleImageSetRenderable>(new SimpleImageSetRenderable(*this));
}

void SimpleImageSetRenderable::render(render_system::RenderParameters& parameters) {
    m_material->render(parameters, m_geometry);
}

void SimpleImageSetRenderable::on_size_changed() {
    // Without an owner the last size stays in force and the frame is still rebuilt with it.
    if (owner())
        m_size = {owner()->width(), owner()->height()};
    AtlasGeometry{m_geometry.vertices, m_geometry.indices}.build_image_set_frame(m_atlas_origin, m_frame_size,
                                                                                 m_columns, m_frame, m_size);
}

}  // namespace orv::user_interface
