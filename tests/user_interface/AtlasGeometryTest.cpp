/*
 * Checks the arithmetic that turns rectangles of a texture atlas into vertices and triangle
 * indices, from the packing of one vertex colour up to grids of nine and twenty-five cells. The
 * builders write into vectors that the caller owns and empty them before filling them again.
 * Positions are shifted by half a pixel towards the top left, while texture coordinates are atlas
 * pixels divided by the texture size. Quads and grid cells are two triangles of three indices.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/AtlasGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orv::user_interface {
namespace {

using Point = AtlasGeometry::Point;

// The vectors a dynamic primitive would hold, with their builder.
struct Storage {
    std::vector<TexturedVertex> vertex_storage;
    std::vector<uint16_t> index_storage;
};
// Bases are constructed in the order listed, so Storage must come first: its vectors have to exist
// before AtlasGeometry is given them.
struct Geometry : Storage, AtlasGeometry {
    Geometry() : AtlasGeometry{vertex_storage, index_storage} {}
};

TEST(TexturedVertexTest, ColourBytesTruncateAndOutOfRangeProductsAreRefused) {
    struct Case {
        float component;
        uint32_t byte;
    };
    // A component is scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127. Slightly
    // outside 0 to 1 is still accepted while the cut product fits a byte: -0.003 gives -0.765 and
    // so 0, 1.0035 gives 255.89 and so 255.
    for (const Case& c :
         {Case{1.0f, 255}, Case{0.5f, 127}, Case{0.0f, 0}, Case{-0.003f, 0}, Case{1.0035f, 255}}) {
        const TexturedVertex v = make_textured_vertex(1, 2, 0, 0.25f, 0.75f, c.component, 0, 0, 1);
        EXPECT_EQ(v.colour, c.byte | 0xFF000000u) << c.component;
    }
    const TexturedVertex v = make_textured_vertex(1, 2, 3, 0.25f, 0.75f, 0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(v.colour, 51u | 102u << 8 | 153u << 16 | 204u << 24) << "first component in the lowest byte";
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.z, 3);
    EXPECT_EQ(v.v, 0.75f);
    // The first two values scale to exactly -1 and 256, the nearest whole products that no longer
    // fit a byte. NaN needs its own entry because it compares false with both limits.
    for (float bad : {-1.0f / 255.0f, 256.0f / 255.0f, 2.0f, -5.0f, NAN})
        EXPECT_THROW(make_textured_vertex(0, 0, 0, 0, 0, 1, bad, 1, 1), Exception) << bad;
}

TEST(AtlasGeometryTest, RectangleCopiesTheAtlasRectangleAtItsOwnSize) {
    Geometry g;
    g.build_rectangle({190, 57}, {32, 32}, {11, 10}, {256, 512});
    ASSERT_EQ(g.vertices.size(), 4u);
    // Corners run top left, bottom left, bottom right, top right. The far edges add the 32 pixel
    // size to both sides of the mapping: 10.5 + 32 = 42.5 on screen and 190 + 32 = 222 in the
    // atlas, with v divided by 512 rather than 256.
    const float expected[4][4] = {{10.5f, 9.5f, 190 / 256.0f, 57 / 512.0f},
                                  {10.5f, 41.5f, 190 / 256.0f, 89 / 512.0f},
                                  {42.5f, 41.5f, 222 / 256.0f, 89 / 512.0f},
                                  {42.5f, 9.5f, 222 / 256.0f, 57 / 512.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g.vertices[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(g.vertices[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(g.vertices[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(g.vertices[i].v, expected[i][3]) << i;
        EXPECT_EQ(g.vertices[i].z, 0.0f);
        EXPECT_EQ(g.vertices[i].colour, 0xFFFFFFFFu);
    }
    EXPECT_EQ(g.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

TEST(AtlasGeometryTest, ImageSetFrameIsPickedFromTheGridAndStretchedToTheOwner) {
    Geometry g;
    // Columns 4, frame 5: column 1, row 1 of 16 x 16 frames from (0, 64).
    g.build_image_set_frame({0, 64}, {16, 16}, 4, 5, {40, 20});
    ASSERT_EQ(g.vertices.size(), 4u);
    // Here the corners run top left, top right, bottom right, bottom left, the opposite way round
    // from build_rectangle, although the index list is the same.
    const float expected[4][4] = {
        {-0.5f, -0.5f, 16, 80}, {39.5f, -0.5f, 32, 80}, {39.5f, 19.5f, 32, 96}, {-0.5f, 19.5f, 16, 96}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g.vertices[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(g.vertices[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(g.vertices[i].u * 256, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(g.vertices[i].v * 256, expected[i][3]) << i;
    }
    EXPECT_EQ(g.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    // Zero columns cannot give a row and column for a frame, so the call has to throw instead of
    // dividing.
    EXPECT_THROW(g.build_image_set_frame({0, 0}, {8, 8}, 0, 0, {8, 8}), Exception);
}

TEST(AtlasGeometryTest, StretchGridKeepsTheBordersAndStretchesTheMiddle) {
    Geometry g;
    g.build_stretch_grid({100, 20}, {30, 24}, 8, {100, 40}, {0.5f, 1, 1, 1});
    ASSERT_EQ(g.vertices.size(), 16u);
    // The 8 pixel borders keep their size, so the middle takes the rest: 100 - 16 = 84 pixels on
    // screen, filled from 30 - 16 = 14 pixels of the atlas.
    const float xs[4] = {-0.5f, 7.5f, 91.5f, 99.5f};
    const float ys[4] = {-0.5f, 7.5f, 31.5f, 39.5f};
    const float us[4] = {100, 108, 122, 130};
    const float vs[4] = {20, 28, 36, 44};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const TexturedVertex& v = g.vertices[4 * row + column];
            EXPECT_FLOAT_EQ(v.x, xs[column]);
            EXPECT_FLOAT_EQ(v.y, ys[row]);
            EXPECT_FLOAT_EQ(v.u * 256, us[column]);
            EXPECT_FLOAT_EQ(v.v * 256, vs[row]);
            EXPECT_EQ(v.colour, 0xFF7FFFFFu) << "colour (r 0.5): red is the third byte";
        }
    // Nine cells with two triangles give 9 * 6 = 54 indices. The second cell starts at vertex 4,
    // one row down, which shows that a column is finished before the next begins.
    ASSERT_EQ(g.indices.size(), 54u);
    EXPECT_EQ(std::vector<uint16_t>(g.indices.begin(), g.indices.begin() + 12),
              (std::vector<uint16_t>{0, 1, 5, 0, 5, 4, 4, 5, 9, 4, 9, 8}))
        << "columns outer, rows inner";
    EXPECT_EQ(std::vector<uint16_t>(g.indices.end() - 6, g.indices.end()),
              (std::vector<uint16_t>{10, 11, 15, 10, 15, 14}));
}

TEST(AtlasGeometryTest, StretchGridWithoutAreaHasNothingToDraw) {
    // The window's unused borders have no size; their overlapping border cells drew a black pixel
    // in the window's corner.
    for (const Point size : {Point{0, 0}, Point{0, 40}, Point{100, 0}}) {
        Geometry g;
        g.build_stretch_grid({238, 72}, {4, 4}, 1, size, {1, 1, 1, 1});
        EXPECT_TRUE(g.vertices.empty()) << size.x << "x" << size.y;
        EXPECT_TRUE(g.indices.empty()) << size.x << "x" << size.y;
    }
}

TEST(AtlasGeometryTest, StretchRectangleGridWithAndWithoutACentre) {
    Geometry g;
    g.build_stretch_rectangle({100, 40}, {186, 90}, {27, 24}, {13, 12}, {0, 0}, {0, 0});
    ASSERT_EQ(g.vertices.size(), 36u);
    // With no centre, the two middle lines fall together at half the size, (100 - 0) / 2 = 50, and
    // the cells between them have no area. In the atlas they meet at 186 + 27 / 2 = 199.5. The
    // grid still has 5 * 5 cells, hence 150 indices.
    const float xs[6] = {-0.5f, 12.5f, 49.5f, 49.5f, 86.5f, 99.5f};
    const float ys[6] = {-0.5f, 11.5f, 19.5f, 19.5f, 27.5f, 39.5f};
    const float us[6] = {186, 199, 199.5f, 199.5f, 200, 213};
    const float vs[6] = {90, 102, 102, 102, 102, 114};
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column) {
            const TexturedVertex& v = g.vertices[6 * row + column];
            EXPECT_FLOAT_EQ(v.x, xs[column]) << row << "," << column;
            EXPECT_FLOAT_EQ(v.y, ys[row]) << row << "," << column;
            EXPECT_FLOAT_EQ(v.u * 256, us[column]) << row << "," << column;
            EXPECT_FLOAT_EQ(v.v * 256, vs[row]) << row << "," << column;
        }
    ASSERT_EQ(g.indices.size(), 150u);
    EXPECT_EQ(std::vector<uint16_t>(g.indices.begin(), g.indices.begin() + 12),
              (std::vector<uint16_t>{0, 1, 7, 0, 7, 6, 6, 7, 13, 6, 13, 12}));

    // A centre keeps its atlas size in the middle; an offset moves everything.
    g.build_stretch_rectangle({100, 40}, {0, 0}, {40, 40}, {10, 10}, {20, 10}, {5, 2});
    // The centre is placed by halving what is left over: (100 - 20) / 2 = 40 on screen and (40 -
    // 20) / 2 = 10 in the atlas. Vertically, (40 - 10) / 2 = 15 on screen.
    EXPECT_FLOAT_EQ(g.vertices[2].x, 5 + 40 - 0.5f);
    EXPECT_FLOAT_EQ(g.vertices[3].x, 5 + 60 - 0.5f);
    EXPECT_FLOAT_EQ(g.vertices[2].u * 256, 10);
    EXPECT_FLOAT_EQ(g.vertices[3].u * 256, 30);
    EXPECT_FLOAT_EQ(g.vertices[6 * 2].y, 2 + 15 - 0.5f);
    EXPECT_FLOAT_EQ(g.vertices[6 * 3].y, 2 + 25 - 0.5f);
    EXPECT_EQ(g.vertices.size(), 36u) << "rebuilding empties the vectors first";
}

}  // namespace
}  // namespace orv::user_interface
