#pragma once
#include "orv/image/Color4.h"
#include "orv/mathematics/Vector2.h"
#include "orv/user_interface/TexturedVertex.h"

#include <cstdint>
#include <vector>

namespace orv::user_interface {

// The geometry of the atlas primitives and renderables, built into the CPU vectors of a dynamic
// primitive. Every builder first empties both vectors (keeping their capacity), then emits triangle-list
// geometry with z = 0, every vertex half a pixel up and to the left so that texels meet pixels.
struct AtlasGeometry {
    using Point = mathematics::Vector2<float>;

    // The width and height of the user-interface atlas, in texels.
    static constexpr float k_atlas_side = 256.0f;

    std::vector<TexturedVertex>& vertices;
    std::vector<uint16_t>& indices;

    // An atlas rectangle copied 1:1 (not stretched) at `offset`: the corners top-left,
    // bottom-left, bottom-right, top-right; texture coordinates divided by the texture's own size.
    void build_rectangle(const Point& atlas_origin, const Point& atlas_size, const Point& offset,
                         const Point& texture_size);

    // A 6 x 6 grid stretched to `size`: corners of `border` keep their atlas size, edges stretch
    // in one direction, a middle piece of `centre` keeps its atlas size. Texture coordinates in
    // atlas pixels / 256.
    void build_stretch_rectangle(const Point& size, const Point& atlas_origin, const Point& atlas_size,
                                 const Point& border, const Point& centre, const Point& offset);

    // Frame `frame` of a grid of `frame_size` frames, `columns` to a row from `atlas_origin`,
    // stretched to `size` at the origin.
    void build_image_set_frame(const Point& atlas_origin, const Point& frame_size, uint32_t columns,
                               int32_t frame, const Point& size);

    // A 4 x 4 grid stretched to `size` with the same `border` on every side, every vertex in
    // `colour` (components in memory order: blue in the lowest byte).
    void build_stretch_grid(const Point& atlas_origin, const Point& atlas_size, float border,
                            const Point& size, const image::Color4<float>& colour);

private:
    void clear();
    // The indices of a grid of `side` x `side` vertices (index = side x row + column): for each
    // column (outer), each row (inner), two triangles of the cell at its top-left vertex.
    void add_grid_indices(uint16_t side);
};

}  // namespace orv::user_interface
