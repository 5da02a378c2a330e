/*
 * Prepares the recording backend for a test and takes it down again. Set-up clears the script and
 * the window placement hooks and collects message boxes as text; create_windowed empties the call
 * log after creation, so a test sees only the calls it makes itself.
 */
#include "Dx9TestSupport.h"

#include "platform/window/MessageBox.h"
#include "platform/window/WindowPlacement.h"

namespace dx9_test {

using namespace platform::direct3d9;

void RecordingDeviceTest::SetUp() {
    select_backend(Backend::recording);
    recorder().reset_script();
    platform::window::placement_test_hooks() = {};
    platform::window::set_message_box_hook([this](const std::string& caption, const std::string& text) {
        m_boxes.push_back(caption + ": " + text);
    });
}

void RecordingDeviceTest::TearDown() {
    // The device has to let go of its Direct3D objects before they are counted below.
    m_device.release();
    platform::window::set_message_box_hook({});
    EXPECT_EQ(recorder().live().total(), 0) << "Direct3D objects left alive";
    select_backend(Backend::opengl);
}

orv::graphics::GraphicsDeviceParameters RecordingDeviceTest::windowed(uint32_t width, uint32_t height) {
    orv::graphics::GraphicsDeviceParameters parameters;
    parameters.width = width;
    parameters.height = height;
    // The handle is the address of the fixture's own window member, which therefore has to outlive
    // the device.
    parameters.window = reinterpret_cast<orv::graphics::WindowHandle>(&m_window);
    return parameters;
}

void RecordingDeviceTest::create_windowed(uint32_t width, uint32_t height) {
    ASSERT_TRUE(m_device.create(windowed(width, height)));
    recorder().clear_calls();
}

std::vector<std::string> RecordingDeviceTest::calls_starting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : recorder().calls())
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}

}  // namespace dx9_test
