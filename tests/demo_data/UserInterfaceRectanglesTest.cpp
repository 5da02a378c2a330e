/*
 * Checks the table of atlas rectangles twice: as plain geometry, where bad layouts have to be
 * refused, and against the built atlas picture, where each rectangle has to contain something
 * visible.
 */
#include "orv/graphics/TextureResourceContext.h"
#include "orv/low_level_logic/Exception.h"

#include "support/RecordingGraphicsDevice.h"
#include "support/ResourceWorld.h"

#include <gtest/gtest.h>

#include <string>

#include "BuildDataFolder.h"
#include "demo_data/UserInterfaceRectangles.h"

namespace {

using orv::demo_data::AtlasRectangle;
using orv::demo_data::check_user_interface_rectangles;
using orv::demo_data::user_interface_rectangles;

TEST(UserInterfaceRectanglesTest, TheToolkitsRectanglesFitTheAtlasWithoutOverlapping) {
    EXPECT_NO_THROW(check_user_interface_rectangles(user_interface_rectangles()));
    EXPECT_NO_THROW(check_user_interface_rectangles({{"a", 0, 0, 10, 10}, {"b", 10, 0, 5, 10}}))
        << "touching edges are fine";
    using Rectangles = std::vector<AtlasRectangle>;
    // Each set breaks one rule: an overlap of a single texel at 9, 9, a right edge at 250 + 7 =
    // 257 beyond the atlas, a negative top, and a width of zero.
    for (const Rectangles& bad :
         {Rectangles{{"a", 0, 0, 10, 10}, {"b", 9, 9, 5, 5}}, Rectangles{{"a", 250, 0, 7, 4}},
          Rectangles{{"a", 0, -1, 4, 4}}, Rectangles{{"a", 0, 0, 0, 4}}})
        EXPECT_THROW(check_user_interface_rectangles(bad), orv::Exception) << bad[0].x;
}

TEST(UserInterfaceRectanglesTest, EveryRectangleOfTheBuildsAtlasHoldsArt) {
    orv::test::ResourceWorld world(orv::test::build_data_folder());
    const auto atlas = orv::graphics::get_texture("user_interface.png", 0);
    ASSERT_NE(atlas, nullptr);
    // The cast relies on the test world making its textures as RecordingTexture, which keeps
    // texels readable.
    const auto& texels = static_cast<const orv::test::RecordingTexture&>(*atlas);
    for (const AtlasRectangle& r : user_interface_rectangles()) {
        // A texel counts when its fourth channel, alpha, is above zero. Right and bottom edges are
        // exclusive, so neighbours that touch share no texel.
        int opaque = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                opaque += texels.texel(x, y)[3] > 0 ? 1 : 0;
        EXPECT_GT(opaque, 0) << r.name << " is empty in the atlas";
    }
}

}  // namespace
