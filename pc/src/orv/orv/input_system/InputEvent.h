#pragma once
#include <compare>
#include <cstdint>

namespace orv::input_system {

// Which device an event comes from.
enum InputDeviceKind : int32_t {
    dk_dx_keyboard = 4,   // the keyboard polled through DirectInput; inputs are its key codes
    dk_win_keyboard = 6,  // typed characters from the window
    dk_win_mouse = 7,     // the mouse from the window: buttons 0-4, x 8, y 9
};

enum InputEventType : int32_t {
    et_changed = 0,  // an input has a new value
    et_pressed = 1,
    et_released = 2,
    et_attached = 3,
    et_detached = 4,
};

// What listeners subscribe to: one input's one kind of event. Ordered by kind, then type, then id.
struct InputEventKey {
    int32_t device_kind = 0;
    int32_t event_type = 0;
    int32_t input_id = 0;

    friend auto operator<=>(const InputEventKey&, const InputEventKey&) = default;
};

struct InputEvent {
    InputEventKey key;
    int32_t input_id = 0;  // the key's id again
    int32_t value = 0;     // the input's value now; 0 for attached and detached
};

}  // namespace orv::input_system
