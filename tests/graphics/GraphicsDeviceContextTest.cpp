/*
 * Checks the list that maps a small index to a graphics device. Registering stores the device
 * pointer in the first free entry, or appends one, and writes the index back into the device;
 * lookup by index raises where no device stands. The last lookup goes through the process-wide
 * pointer, which has to be bound to a list first.
 */
#include "orv/graphics/GraphicsDeviceContext.h"
#include "orv/low_level_logic/Exception.h"

#include "support/RecordingGraphicsDevice.h"

#include <gtest/gtest.h>

namespace {

using orv::graphics::GraphicsDeviceContext;
using orv::graphics::register_graphics_device;
using orv::test::RecordingGraphicsDevice;

TEST(GraphicsDeviceContextTest, FirstRegistrationAppendsAtZero) {
    GraphicsDeviceContext context;
    RecordingGraphicsDevice device(&context);
    register_graphics_device(&device, &context);
    // A size of 1 also shows that constructing the device with the context does not register it.
    ASSERT_EQ(context.devices.size(), 1u);
    EXPECT_EQ(context.devices[0], &device);
    EXPECT_EQ(device.m_index, 0);
    EXPECT_EQ(&context.device_at(0), &device);
}

TEST(GraphicsDeviceContextTest, RegistrationReusesTheFirstReleasedEntry) {
    GraphicsDeviceContext context;
    RecordingGraphicsDevice first, second, third, fourth;
    register_graphics_device(&first, &context);
    register_graphics_device(&second, &context);
    register_graphics_device(&third, &context);
    context.devices[1] = nullptr;  // what the window does at shutdown
    register_graphics_device(&fourth, &context);
    EXPECT_EQ(fourth.m_index, 1);
    EXPECT_EQ(context.devices.size(), 3u);
    EXPECT_EQ(&context.device_at(1), &fourth);
}

TEST(GraphicsDeviceContextTest, LookupRejectsIndicesWithoutADevice) {
    GraphicsDeviceContext context;
    RecordingGraphicsDevice device;
    register_graphics_device(&device, &context);
    // Registering the same device again adds a second entry. Clearing it leaves index 1 empty but
    // in range, while 2 and 254 lie past the end.
    register_graphics_device(&device, &context);
    context.devices[1] = nullptr;
    for (uint8_t index : {uint8_t{1}, uint8_t{2}, uint8_t{254}, orv::resource_manager::k_no_device}) {
        SCOPED_TRACE(static_cast<int>(index));
        EXPECT_THROW(context.device_at(index), orv::Exception);
    }
}

TEST(GraphicsDeviceContextTest, ProcessListLookupNeedsABoundList) {
    auto& current = orv::graphics::graphics_device_context();
    ASSERT_EQ(current, nullptr);
    EXPECT_THROW(orv::graphics::graphics_device_at(0), orv::Exception);

    GraphicsDeviceContext context;
    RecordingGraphicsDevice device;
    register_graphics_device(&device, &context);
    current = &context;
    EXPECT_EQ(&orv::graphics::graphics_device_at(0), &device);
    // The list is a local, so the process-wide pointer must be reset before it goes out of scope.
    current = nullptr;
}

TEST(GraphicsDeviceContextTest, A256thDeviceIsRefusedBecause255MeansNoDevice) {
    GraphicsDeviceContext context;
    RecordingGraphicsDevice device;
    // Fills indices 0 to 254; the refused call after it must leave the list at 255 entries.
    for (int i = 0; i < 255; ++i)
        register_graphics_device(&device, &context);
    EXPECT_EQ(device.m_index, 254);
    EXPECT_THROW(register_graphics_device(&device, &context), orv::Exception);
    EXPECT_EQ(context.devices.size(), 255u);
}

}  // namespace
