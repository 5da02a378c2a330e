// The black and shade rectangles cut from the atlas, and random_index.
#include "orv/base_game/BackShadeRenderable.h"
#include "orv/base_game/BlackRectangleRenderable.h"
#include "orv/base_game/RandomIndex.h"
#include "orv/user_interface/BaseControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "LayerWorld.h"

namespace orv::base_game {
namespace {

using user_interface::StretchRectangleRenderable;
using Point = StretchRectangleRenderable::Point;

// Runs the same checks for either rectangle class, so both must share the 4 x 4 cut, the border of
// 1 and the base type id, and differ only in their origin. A failed ASSERT here leaves this helper
// alone; the caller still goes on to the next class.
template <class Renderable>
void expect_rectangle(test::LayerWorld& world, const Point& origin) {
    auto renderable = std::make_shared<Renderable>(*world.render_context);
    EXPECT_EQ(renderable->m_atlas_origin, origin);
    EXPECT_EQ(renderable->m_atlas_size, (Point{4, 4}));
    EXPECT_EQ(renderable->m_border, 1.0f);
    EXPECT_EQ(renderable->type_id(), StretchRectangleRenderable::static_type_id());

    // Stretched over a whole screen: a 4 x 4 grid of vertices from the rectangle's corner.
    user_interface::BaseControl control("shade", &world.context);
    control.set_renderable(renderable);
    control.set_size(1024, 768);
    // Read only after the control has both the renderable and a size, since the size decides the
    // last vertex: 1024 x 768 must end at (1023.5, 767.5), half a pixel short. The first vertex
    // takes its texture position from the origin over 256, so 238 gives 238 / 256.
    const auto& vertices = renderable->m_geometry.vertices;
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_EQ(vertices.front().u, origin.x / 256);
    EXPECT_EQ(vertices.front().v, origin.y / 256);
    EXPECT_EQ(vertices.back().x, 1023.5f);
    EXPECT_EQ(vertices.back().y, 767.5f);

    const auto copy = renderable->on_clone();
    EXPECT_NE(std::dynamic_pointer_cast<Renderable>(copy), nullptr) << "the clone keeps its class";
    EXPECT_NE(static_cast<Renderable&>(*copy).m_material, renderable->m_material);
}

TEST(RectangleRenderablesTest, BlackAndShadeCutTheirAtlasRectangles) {
    test::LayerWorld world;
    expect_rectangle<BlackRectangleRenderable>(world, {238, 72});
    expect_rectangle<BackShadeRenderable>(world, {238, 53});
}

TEST(RandomIndexTest, StaysBelowNAndOfOneIsAlwaysZero) {
    // A fixed seed makes the std::rand sequence repeat from run to run.
    std::srand(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(random_index(1), 0);
        const int32_t index = random_index(5);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 5);
        seen.insert(index);
    }
    // The asserts above hold each draw to 0..4, so five distinct values mean that every index came
    // up.
    EXPECT_EQ(seen.size(), 5u);
    const int32_t large = random_index(0x7FFFFFFF);
    EXPECT_GE(large, 0);
}

}  // namespace
}  // namespace orv::base_game
