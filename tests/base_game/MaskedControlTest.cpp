// Masked controls: the per-pixel hit test with margins and alignment, the layer quad, and what a
// layer without a texture or a mask does.
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MaskedControlRenderable.h"
#include "orv/base_game/SelectionMask.h"
#include "orv/graphics/BaseTexture.h"
#include "orv/render_system/RenderParameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "LayerWorld.h"

namespace orv::base_game {
namespace {

using Point = user_interface::BaseControl::Point;

// Builds a mask with the listed pixels set and the others clear. Pixels are numbered row by row
// without padding at the end of a row, and the lowest bit of a byte comes first. For (10, 5) in a
// mask 20 wide, n = 5 * 20 + 10 = 110, which is bit 6 of byte 13. The pixels must lie inside the
// mask, as nothing checks them here.
std::shared_ptr<SelectionMask> mask_with(int32_t width, int32_t height, const std::vector<std::pair<int, int>>& set) {
    auto mask = std::make_shared<SelectionMask>();
    mask->width = width;
    mask->height = height;
    mask->bits.assign(SelectionMask::bitmap_size(width, height), 0);
    for (const auto& [x, y] : set) {
        const int n = y * width + x;
        mask->bits[n / 8] |= static_cast<uint8_t>(1 << (n % 8));
    }
    return mask;
}

// Makes a control whose texture rectangle and size are both width x height, so nothing is
// stretched. The constructor is given the rectangle, and set_size then sets the box that the hit
// test uses.
std::shared_ptr<MaskedControl> layer(test::LayerWorld& world, std::shared_ptr<SelectionMask> mask, float width,
                                     float height, std::shared_ptr<graphics::BaseTexture> texture = nullptr) {
    auto control = std::make_shared<MaskedControl>(&world.context, std::move(mask), Point{0, 0},
                                                   Point{width, height}, std::move(texture), "layer");
    control->set_size(width, height);
    return control;
}

// Each row gives a mask, a margin and a point. A margin m above 0 hits if some pixel within m of
// the sampled one is set; below 0, the whole neighbourhood must be set; at 0 the sampled pixel
// alone decides.
TEST(MaskedControlTest, HitTestTable) {
    test::LayerWorld world;
    const auto dot = mask_with(20, 10, {{10, 5}});
    std::vector<std::pair<int, int>> block;  // (4..6, 4..6)
    for (int y = 4; y <= 6; ++y)
        for (int x = 4; x <= 6; ++x)
            block.emplace_back(x, y);
    // The block covers columns and rows 4 to 6. With margin -1 the point (5.5, 5.5) looks at
    // exactly these nine pixels, while (4.5, 5.5) also looks at column 3, which is clear.
    const auto square = mask_with(20, 10, block);
    // The single set pixel is (5, 0). The cases that use it vary x around the edges of column 5
    // and show that the fraction is cut off, not rounded.
    const auto column = mask_with(20, 10, {{5, 0}});
    struct Case {
        const char* what;
        std::shared_ptr<SelectionMask> mask;
        int32_t margin;
        Point point;
        bool hits;
    };
    // In the case left of the box, cutting -0.5 toward zero would give column 0, whose pixel is
    // set. The miss therefore has to come from the box test, before the mask is read.
    const Case cases[] = {
        {"margin 0 on the set pixel", dot, 0, {10.5f, 5.5f}, true},
        {"margin 0 on a clear pixel inside the box", dot, 0, {11.5f, 5.5f}, false},
        {"margin 2, two pixels beside", dot, 2, {12.5f, 5.5f}, true},
        {"margin 2, two pixels beside on both axes", dot, 2, {8.0f, 3.0f}, true},
        {"margin 2, three pixels beside", dot, 2, {13.5f, 5.5f}, false},
        {"margin -1, the whole 3 x 3 neighbourhood set", square, -1, {5.5f, 5.5f}, true},
        {"margin -1, a clear pixel in the neighbourhood", square, -1, {4.5f, 5.5f}, false},
        {"x 5.9 samples column 5", column, 0, {5.9f, 0.5f}, true},
        {"x 6.0 samples column 6", column, 0, {6.0f, 0.5f}, false},
        {"x 4.99 samples column 4", column, 0, {4.99f, 0.5f}, false},
        {"left of the box: the box test refuses first", mask_with(20, 10, {{0, 0}}), 0, {-0.5f, 0.5f}, false},
        {"without a mask the box hits", nullptr, 0, {19.5f, 9.5f}, true},
        {"an empty mask hits nothing", mask_with(0, 0, {}), 0, {1.5f, 1.5f}, false},
        {"an empty mask, negative margin", mask_with(0, 0, {}), -1, {5.5f, 5.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto control = layer(world, c.mask, 20, 10);
        control->m_hit_margin = c.margin;
        EXPECT_EQ(control->contains_point(c.point), c.hits);
    }
}

// A centred 100 x 50 box runs from (-50, -25) to (50, 25), so the point is moved by half the size
// before the mask is read: (0, 0) becomes pixel (50, 25), and (1, 0) becomes (51, 25), which is
// clear.
TEST(MaskedControlTest, TheMaskLiesOverTheAlignedBoxAndClampsAtItsEdges) {
    test::LayerWorld world;
    const auto control = layer(world, mask_with(100, 50, {{50, 25}, {99, 0}}), 100, 50);
    control->m_alignment = user_interface::BaseControl::align_centre_x | user_interface::BaseControl::align_centre_y;
    EXPECT_TRUE(control->contains_point({0, 0})) << "(0, 0) of a centred 100 x 50 box is mask pixel (50, 25)";
    EXPECT_FALSE(control->contains_point({1, 0}));
    // A positive margin reaches past the box; the samples beyond it read the edge pixels.
    control->m_alignment = user_interface::BaseControl::align_left | user_interface::BaseControl::align_top;
    control->m_hit_margin = 1;
    // The point lies half a unit outside the right and top edges, within the margin of 1. Its
    // samples are clamped to column 99 and row 0, where the set pixel (99, 0) is found.
    EXPECT_TRUE(control->contains_point({100.5f, -0.5f}));
}

TEST(MaskedControlTest, TheQuadStretchesTheTextureRectangleWithHalfTexelCoordinates) {
    test::LayerWorld world;
    std::shared_ptr<graphics::BaseTexture> texture = world.resources.device->create_texture();
    // The texture is larger than the 100 x 50 rectangle used of it, so coordinates divided by the
    // wrong size would show. At the right edge u is (100 + 0.5) / 128, about 0.785.
    texture->create(128, 64, graphics::tf_a8r8g8b8);
    auto control = std::make_shared<MaskedControl>(&world.context, nullptr, Point{0, 0}, Point{100, 50}, texture,
                                                   "layer");
    control->set_position(10, 20);
    control->set_size(100, 50);
    // This is a reference into the renderable, so the checks after the change of alignment read
    // the rebuilt vertices without fetching them again.
    const auto& quad = static_cast<MaskedControlRenderable&>(*control->renderable()).m_geometry;
    ASSERT_EQ(quad.vertices.size(), 4u);
    // Corners in order: top-left, bottom-left, bottom-right, top-right.
    const float positions[4][2] = {{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    const float texels[4][2] = {{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quad.vertices[i].x, positions[i][0]);
        EXPECT_EQ(quad.vertices[i].y, positions[i][1]);
        EXPECT_EQ(quad.vertices[i].z, 0.0f);
        EXPECT_FLOAT_EQ(quad.vertices[i].u, (texels[i][0] + 0.5f) / 128);
        EXPECT_FLOAT_EQ(quad.vertices[i].v, (texels[i][1] + 0.5f) / 64);
        EXPECT_EQ(quad.vertices[i].colour, 0xFFFFFFFFu);
    }
    // Two triangles share the diagonal from the top-left to the bottom-right corner, and both run
    // round the quad in the same direction.
    EXPECT_EQ(quad.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));

    control->m_alignment = user_interface::BaseControl::align_right | user_interface::BaseControl::align_bottom;
    // The alignment is a plain field, and the quad is read again after this call. With right and
    // bottom alignment the box ends at the origin, so its top-left corner is at (-100, -50).
    control->notify_size_changed();
    EXPECT_EQ(quad.vertices[0].x, -100.0f);
    EXPECT_EQ(quad.vertices[0].y, -50.0f);

    // A clone shares the mask and draws the same rectangle with its own renderable.
    control->m_mask = std::make_shared<SelectionMask>();
    const auto copy = std::dynamic_pointer_cast<MaskedControl>(control->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type_id(), MaskedControl::static_type_id());
    EXPECT_EQ(copy->m_mask, control->m_mask);
    ASSERT_NE(copy->renderable(), control->renderable());
    const auto& copied = static_cast<MaskedControlRenderable&>(*copy->renderable());
    // The copied renderable must point to the clone. If it still pointed to the original, it would
    // depend on a control that may be gone before it.
    EXPECT_EQ(copied.owner(), copy.get());
    EXPECT_EQ(copied.m_geometry.vertices.size(), 4u);
    EXPECT_EQ(copied.m_texture_size, (Point{100, 50}));
}

TEST(MaskedControlTest, ALayerWithoutATextureDrawsNothing) {
    test::LayerWorld world;
    const auto control = layer(world, nullptr, 40, 30);
    auto& renderable = static_cast<MaskedControlRenderable&>(*control->renderable());
    EXPECT_TRUE(renderable.m_geometry.vertices.empty());
    control->m_colour = {1, 1, 1, 0.5f};
    control->update_world_colours();

    render_system::RenderParameters parameters;
    parameters.render_context = world.render_context.get();
    parameters.flags = render_system::RenderParameters::k_frame_start;
    // Creating the world has already used the device, so the log is emptied to leave only what
    // render() does.
    world.resources.device->clear_log();
    renderable.render(parameters);
    EXPECT_TRUE(world.resources.device->calls().empty());
}

}  // namespace
}  // namespace orv::base_game
