/*
 * Checks what the device base class provides by itself: its starting values, its do-nothing frame
 * methods and its texture size rounding. A recording device stands in because it logs the calls
 * that reach its overrides, so an empty log shows that only base code ran.
 */
#include "orv/graphics/GraphicsDevice.h"

#include "support/RecordingGraphicsDevice.h"

#include <gtest/gtest.h>

namespace {

using orv::graphics::GraphicsDevice;

TEST(GraphicsDeviceTest, FreshDeviceIsWindowed640x480AndClearsToOpaqueBlack) {
    orv::test::RecordingGraphicsDevice device;
    EXPECT_EQ(device.m_parameters.width, 640u);
    EXPECT_EQ(device.m_parameters.height, 480u);
    EXPECT_FALSE(device.m_parameters.fullscreen);
    EXPECT_EQ(device.m_parameters.back_buffer_format, 0u);
    EXPECT_EQ(device.m_parameters.adapter, orv::graphics::da_primary);
    EXPECT_EQ(device.m_clear_color, orv::image::Color4<float>(0, 0, 0, 1));
    EXPECT_FALSE(device.m_in_scene);
    EXPECT_TRUE(device.m_fixed_function);
    EXPECT_EQ(device.m_index, orv::resource_manager::k_no_device);
    EXPECT_EQ(device.m_context, nullptr);
}

TEST(GraphicsDeviceTest, BaseBodiesOfTheFrameSlotsDoNothing) {
    orv::test::RecordingGraphicsDevice device;
    // Naming GraphicsDevice:: in a call bypasses virtual dispatch, so the base body runs instead
    // of the recording override. The reserved slots are called normally and must leave no record
    // either.
    GraphicsDevice& base = device;
    EXPECT_TRUE(base.GraphicsDevice::is_ready());
    EXPECT_EQ(base.GraphicsDevice::restore(), 0);
    EXPECT_EQ(base.GraphicsDevice::begin_scene(), 0);
    base.GraphicsDevice::end_scene();  // outside a scene: nothing to end
    base.reserved_33(1);
    base.reserved_36();
    EXPECT_TRUE(device.calls().empty());
}

TEST(GraphicsDeviceTest, BaseTextureSizeRoundsUpToPowersOfTwoFromTwo) {
    orv::test::RecordingGraphicsDevice device;
    // Sizes round up, with 2 as the least: 300 lies between 256 and 512 and gives 512, while 1024
    // is kept.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 2},
        {1, 2},
        {2, 2},
        {3, 4},
        {300, 512},
        {1024, 1024},
        {1025, 2048},
        // No power of two above 2^31 fits: stop there rather than wrap and loop for ever.
        {0x80000001u, 0x80000000u},
        {0xFFFFFFFFu, 0x80000000u}};
    for (auto [n, expected] : cases)
        EXPECT_EQ(device.GraphicsDevice::texture_size(n), expected) << "n = " << n;
}

}  // namespace
