#pragma once
#include "orv/user_interface/BasePrimitive.h"

namespace orv::user_interface {

// An atlas rectangle drawn 1:1 at the primitive's offset (never stretched).
class RectanglePrimitive : public BasePrimitive {
public:
    // Builds at once.
    RectanglePrimitive(const Point& atlas_origin, render_system::RenderContext& render_context,
                       const Point& atlas_size);

    // Texture coordinates are atlas pixels divided by the size of the material's atlas texture.
    void build() override;

    Point m_atlas_origin;  // atlas pixels
    Point m_atlas_size;    // pixels
};

}  // namespace orv::user_interface
