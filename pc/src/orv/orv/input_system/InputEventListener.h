#pragma once
#include "orv/input_system/InputEvent.h"

#include <cstdint>

namespace orv::input_system {

// Receives the events it subscribed to in an InputContext. Both calls come from the main thread,
// while a device is being updated.
class InputEventListener {
public:
    virtual ~InputEventListener() = default;
    virtual void on_input_event(const InputEvent& event) = 0;
    // One UTF-16 code unit typed on a device whose characters the listener subscribed to.
    virtual void on_character(uint16_t character) = 0;
};

}  // namespace orv::input_system
