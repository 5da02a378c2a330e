/*
 * Hands its atlas rectangle, border, centre piece and drawn size to the grid builder. Changes to
 * these fields or the offset reach the geometry only through build.
 */
#include "orv/user_interface/StretchRectanglePrimitive.h"

#include "orv/user_interface/AtlasGeometry.h"

namespace orv::user_interface {

// Four parameters share one type, so swapped arguments still compile: the border comes first,
// before the atlas origin.
StretchRectanglePrimitive::StretchRectanglePrimitive(const Point& border,
                                                     render_system::RenderContext& render_context,
                                                     const Point& atlas_origin, const Point& atlas_size,
                                                     const Point& centre)
    : BasePrimitive(render_context),
      m_atlas_origin(atlas_origin),
      m_atlas_size(atlas_size),
      m_border(border),
      m_centre(centre) {}

void StretchRectanglePrimitive::build() {
    AtlasGeometry{m_geometry.vertices, m_geometry.indices}.build_stretch_rectangle(
        m_size, m_atlas_origin, m_atlas_size, m_border, m_centre, m_offset);
}

}  // namespace orv::user_interface
