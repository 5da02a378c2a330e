#pragma once
#include "orv/graphics/GraphicsDeviceParameters.h"
#include "orv/graphics_dx9/GraphicsDevice.h"

#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/Recorder.h"
#include "platform/window/NativeWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dx9_test {

using platform::direct3d9::recorder;

// The Direct3D 9 device of the plug-in, compiled into this test, on the stand-in's recording
// backend: every Direct3D call is logged, adapters and results are scripted, message boxes and
// window placements are captured instead of shown.
class RecordingDeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's block: windowed at the client size, format and adapter 0.
    orv::graphics::GraphicsDeviceParameters windowed(uint32_t width, uint32_t height);
    // Creates the device and forgets the calls creation made.
    void create_windowed(uint32_t width = 640, uint32_t height = 480);

    std::vector<std::string> calls_starting(const std::string& prefix) const;

    platform::window::NativeWindow m_window;
    orv::graphics_dx9::GraphicsDevice m_device{nullptr};
    std::vector<std::string> m_boxes;  // "caption: text"
};

}  // namespace dx9_test
