/*
 * Turns one atlas rectangle into geometry at its natural size. The constructor builds at once; a
 * later change to the atlas origin or size shows only after another build.
 */
#include "orv/user_interface/RectanglePrimitive.h"

#include "orv/user_interface/AtlasGeometry.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::user_interface {

RectanglePrimitive::RectanglePrimitive(const Point& atlas_origin,
                                       render_system::RenderContext& render_context, const Point& atlas_size)
    : BasePrimitive(render_context), m_atlas_origin(atlas_origin), m_atlas_size(atlas_size) {
    // Named with its class because a derived override cannot run while this constructor does.
    RectanglePrimitive::build();
}

void RectanglePrimitive::build() {
    Point texture_size;
    channel_texture_size(*m_material, texture_size.x, texture_size.y);
    AtlasGeometry{m_geometry.vertices, m_geometry.indices}.build_rectangle(m_atlas_origin, m_atlas_size,
                                                                           m_offset, texture_size);
}

}  // namespace orv::user_interface
