/*
 * Builds vertex and index lists for atlas rectangles, image-set frames and stretched grids. Each
 * builder empties both vectors, shifts positions by half a pixel, turns texel positions into
 * fractions of the texture's size and appends the vertices. Single quads use a fixed index list,
 * while grids go through `add_grid_indices`. Grid vertices must be appended row by row, because
 * the indices are computed from that order.
 */
#include "orv/user_interface/AtlasGeometry.h"

#include "orv/low_level_logic/Exception.h"

#include <array>

namespace orv::user_interface {

namespace {

constexpr float k_half_pixel = 0.5f;

}  // namespace

// Indices count from vertex 0, so old vertices have to go before new ones are added.
void AtlasGeometry::clear() {
    vertices.clear();
    indices.clear();
}

// Adds six indices for each cell: 54 for a side of 4 and 150 for a side of 6. A side of 0 or 1 has
// no cells and adds nothing.
void AtlasGeometry::add_grid_indices(uint16_t side) {
    for (uint16_t c = 0; c + 1 < side; ++c)
        for (uint16_t r = 0; r + 1 < side; ++r) {
            // For side 4, column 1 and row 2, `t` is 9 and `below` is 13, which gives the
            // triangles 9, 10, 14 and 9, 14, 13.
            const auto t = static_cast<uint16_t>(side * r + c);
            const auto below = static_cast<uint16_t>(t + side);
            indices.insert(indices.end(), {t, static_cast<uint16_t>(t + 1), static_cast<uint16_t>(below + 1),
                                           t, static_cast<uint16_t>(below + 1), below});
        }
}

void AtlasGeometry::build_rectangle(const Point& atlas_origin, const Point& atlas_size, const Point& offset,
                                    const Point& texture_size) {
    clear();
    const float px = offset.x - k_half_pixel;
    const float py = offset.y - k_half_pixel;
    const float w = atlas_size.x;
    const float h = atlas_size.y;
    // A piece 16 texels wide at x = 32 of a texture 256 wide runs from `u0` = 0.125 to `u1` =
    // 0.1875.
    const float u0 = atlas_origin.x / texture_size.x;
    const float v0 = atlas_origin.y / texture_size.y;
    const float u1 = (atlas_origin.x + w) / texture_size.x;
    const float v1 = (atlas_origin.y + h) / texture_size.y;
    vertices.push_back(make_white_vertex(px, py, u0, v0));
    vertices.push_back(make_white_vertex(px, py + h, u0, v1));
    vertices.push_back(make_white_vertex(px + w, py + h, u1, v1));
    vertices.push_back(make_white_vertex(px + w, py, u1, v0));
    indices = {0, 1, 2, 0, 2, 3};
}

void AtlasGeometry::build_stretch_rectangle(const Point& size, const Point& atlas_origin,
                                            const Point& atlas_size, const Point& border, const Point& centre,
                                            const Point& offset) {
    clear();
    const float px = offset.x - k_half_pixel;
    const float py = offset.y - k_half_pixel;
    // For a whole of 100, an edge of 10 and a middle of 20 the lines fall at 0, 10, 40, 60, 90 and
    // 100; for an atlas piece of 64 they fall at 0, 10, 22, 42, 54 and 64. Only the spans between
    // edge and middle differ in length, so only they stretch. The lines stay in order while the
    // whole is at least the middle plus two edges.
    const auto steps = [](float whole, float edge, float middle) {
        return std::array<float, 6>{0.0f,         edge, (whole - middle) / 2.0f, (whole + middle) / 2.0f,
                                    whole - edge, whole};
    };
    const auto xs = steps(size.x, border.x, centre.x);
    const auto ys = steps(size.y, border.y, centre.y);
    const auto us = steps(atlas_size.x, border.x, centre.x);
    const auto vs = steps(atlas_size.y, border.y, centre.y);
    for (std::size_t row = 0; row < 6; ++row)
        for (std::size_t column = 0; column < 6; ++column)
            vertices.push_back(make_white_vertex(px + xs[column], py + ys[row],
                                                 (atlas_origin.x + us[column]) / k_atlas_side,
                                                 (atlas_origin.y + vs[row]) / k_atlas_side));
    add_grid_indices(6);
}

void AtlasGeometry::build_image_set_frame(const Point& atlas_origin, const Point& frame_size,
                                          uint32_t columns, int32_t frame, const Point& size) {
    clear();
    // A grid without columns has no frames: nothing can be drawn from it.
    if (columns == 0)
        ORV_UNREACHABLE("SimpleImageSetRenderable: an image set without columns");
    // `frame` must not be negative, as the cast would turn -1 into 4294967295. With 4 columns,
    // frame 6 lies in column 2 of row 1, so frames of 32 x 32 start 64 texels right of and 32
    // below the origin.
    const auto index = static_cast<uint32_t>(frame);
    const float fu = atlas_origin.x + static_cast<float>(index % columns) * frame_size.x;
    const float fv = atlas_origin.y + static_cast<float>(index / columns) * frame_size.y;
    const float x0 = -k_half_pixel;
    const float y0 = -k_half_pixel;
    const float x1 = size.x - k_half_pixel;
    const float y1 = size.y - k_half_pixel;
    const float u0 = fu / k_atlas_side;
    const float v0 = fv / k_atlas_side;
    const float u1 = (fu + frame_size.x) / k_atlas_side;
    const float v1 = (fv + frame_size.y) / k_atlas_side;
    // The corners run clockwise on screen here but counter-clockwise in `build_rectangle`, which
    // matters to a culling mode that drops one winding.
    vertices.push_back(make_white_vertex(x0, y0, u0, v0));
    vertices.push_back(make_white_vertex(x1, y0, u1, v0));
    vertices.push_back(make_white_vertex(x1, y1, u1, v1));
    vertices.push_back(make_white_vertex(x0, y1, u0, v1));
    indices = {0, 1, 2, 0, 2, 3};
}

void AtlasGeometry::build_stretch_grid(const Point& atlas_origin, const Point& atlas_size, float border,
                                       const Point& size, const image::Color4<float>& colour) {
    clear();
    // A grid without area has nothing to show, but its border cells would still overlap into a
    // pixel at its corner: the window's unused black borders, placed at (0, 0) with no size, drew
    // one there.
    if (size.x <= 0 || size.y <= 0)
        return;
    // With a size of 100 and a border of 8 the lines stand at 0, 8, 92 and 100; an atlas piece of
    // 32 is sampled at 0, 8, 24 and 32, so the corners keep their scale. A size below twice the
    // border makes the inner lines cross.
    const std::array<float, 4> xs{0.0f, border, size.x - border, size.x};
    const std::array<float, 4> ys{0.0f, border, size.y - border, size.y};
    const std::array<float, 4> us{0.0f, border, atlas_size.x - border, atlas_size.x};
    const std::array<float, 4> vs{0.0f, border, atlas_size.y - border, atlas_size.y};
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t column = 0; column < 4; ++column)
            vertices.push_back(make_textured_vertex(xs[column] - k_half_pixel, ys[row] - k_half_pixel, 0.0f,
                                                    (atlas_origin.x + us[column]) / k_atlas_side,
                                                    (atlas_origin.y + vs[row]) / k_atlas_side, colour.b,
                                                    colour.g, colour.r, colour.a));
    add_grid_indices(4);
}

}  // namespace orv::user_interface
