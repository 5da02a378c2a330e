#pragma once
#include "orv/user_interface/BasePrimitive.h"

namespace orv::user_interface {

// An atlas rectangle stretched to `m_size` as a 6 x 6 grid: the corners keep their atlas size, the
// edges stretch in one direction, and a middle piece of `m_centre` keeps its atlas size while the
// pieces beside it stretch.
class StretchRectanglePrimitive : public BasePrimitive {
public:
    // Nothing is built until the owner sets `m_size` and calls `build`.
    StretchRectanglePrimitive(const Point& border, render_system::RenderContext& render_context,
                              const Point& atlas_origin, const Point& atlas_size, const Point& centre);

    void build() override;

    Point m_atlas_origin;
    Point m_size{0, 0};  // the drawn size
    Point m_atlas_size;
    Point m_border;  // width of the left and right edges, height of the top and bottom edges
    Point m_centre;  // a middle piece kept at its atlas size
};

}  // namespace orv::user_interface
