#pragma once
#include "orv/input_system/BaseInputDevice.h"
#include "orv/input_system_pc/PendingQueue.h"

#include "platform/window/NativeWindow.h"

#include <cstdint>

namespace orv::input_system_pc {

// The characters typed into the window. The window procedure queues them with `post_character`,
// from any thread; the next update hands them to the character listeners in arrival order. The
// device has no inputs.
class WinKeyboardInputDevice final : public input_system::BaseInputDevice {
public:
    explicit WinKeyboardInputDevice(platform::window::HWND window);

    // Queues one UTF-16 code unit.
    void post_character(uint16_t character);
    void update() override;
    void dispatch_character(uint16_t character) override;
    void set_active(bool) override {}

private:
    platform::window::HWND m_window;
    PendingQueue<uint16_t> m_pending;
};

}  // namespace orv::input_system_pc
