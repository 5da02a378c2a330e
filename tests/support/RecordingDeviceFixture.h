#pragma once
#include "orv/graphics/GraphicsDeviceParameters.h"

#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/Recorder.h"
#include "platform/window/MessageBox.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::test {

// A renderer plug-in's device compiled into the test, on the stand-in's recording backend: every
// Direct3D call is logged, adapters and results are scripted, message boxes and window placements
// are captured instead of shown. Device: graphics_dx9::GraphicsDevice or graphics_dx8::GraphicsDevice.
template <class Device>
class RecordingDeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::direct3d9::select_backend(platform::direct3d9::Backend::recording);
        platform::direct3d9::recorder().reset_script();
        platform::window::placement_test_hooks() = {};
        platform::window::set_message_box_hook([this](const std::string& caption, const std::string& text) {
            m_boxes.push_back(caption + ": " + text);
        });
    }
    void TearDown() override {
        m_device.release();
        platform::window::set_message_box_hook({});
        EXPECT_EQ(platform::direct3d9::recorder().live().total(), 0) << "Direct3D objects left alive";
        platform::direct3d9::select_backend(platform::direct3d9::Backend::opengl);
    }

    // The program's block: windowed at the client size, format and adapter 0.
    graphics::GraphicsDeviceParameters windowed(uint32_t width, uint32_t height) {
        graphics::GraphicsDeviceParameters parameters;
        parameters.width = width;
        parameters.height = height;
        parameters.window = reinterpret_cast<graphics::WindowHandle>(&m_window);
        return parameters;
    }
    // Creates the device and forgets the calls creation made.
    void create_windowed(uint32_t width = 640, uint32_t height = 480) {
        ASSERT_TRUE(m_device.create(windowed(width, height)));
        platform::direct3d9::recorder().clear_calls();
    }

    static std::vector<std::string> calls_starting(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& call : platform::direct3d9::recorder().calls())
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    platform::window::NativeWindow m_window;
    Device m_device{nullptr};
    std::vector<std::string> m_boxes;  // "caption: text"
};

}  // namespace orv::test
