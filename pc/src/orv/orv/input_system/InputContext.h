#pragma once
#include "orv/input_system/InputEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace orv::input_system {

class InputEventListener;

// Who hears what: listeners by the exact event key they subscribed to, and character listeners by
// device kind. There is no wildcard; an event nobody subscribed to is dropped.
class InputContext {
public:
    // The same listener may be subscribed under many keys, and twice under one (then it hears
    // each event twice).
    void subscribe(const InputEventKey& key, std::shared_ptr<InputEventListener> listener);
    void subscribe_characters(int32_t device_kind, std::shared_ptr<InputEventListener> listener);

    // Calls the listeners of the event's key, in subscription order.
    void dispatch_event(const InputEvent& event);
    void dispatch_character(int32_t device_kind, uint16_t character);

private:
    using Listeners = std::vector<std::shared_ptr<InputEventListener>>;

    std::map<InputEventKey, Listeners> m_listeners;
    std::map<int32_t, Listeners> m_character_listeners;
};

}  // namespace orv::input_system
