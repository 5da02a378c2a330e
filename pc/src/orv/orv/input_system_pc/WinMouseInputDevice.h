#pragma once
#include "orv/input_system/BaseInputDevice.h"
#include "orv/input_system_pc/PendingQueue.h"

#include "platform/window/NativeWindow.h"

#include <cstdint>
#include <utility>

namespace orv::input_system_pc {

// The mouse as the window's messages report it. The window procedure queues button and position
// values with `post_input`, from any thread; the next update turns them into events in arrival
// order. Inputs: buttons 0 (left), 1 (right), 2-4 (never fed); axes 8 (x) and 9 (y).
class WinMouseInputDevice final : public input_system::BaseInputDevice {
public:
    enum Input : int32_t {
        left_button = 0,
        right_button = 1,
        x_axis = 8,
        y_axis = 9,
    };

    explicit WinMouseInputDevice(platform::window::HWND window);

    // Queues a new value for input `id`: (8, x) and (9, y) for a move, (0 or 1, 1 or 0) for a
    // button going down or up.
    void post_input(int32_t id, int32_t value);
    // Each queued value that differs from its input's value now gives a changed event (and, for a
    // button, pressed or released); then the queue is empty.
    void update() override;
    void set_active(bool) override {}

private:
    platform::window::HWND m_window;
    PendingQueue<std::pair<int32_t, int32_t>> m_pending;  // (input id, value)
};

}  // namespace orv::input_system_pc
