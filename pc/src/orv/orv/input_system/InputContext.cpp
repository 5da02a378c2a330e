/*
 * Keeps listener lists by event key and by device kind, and calls the matching list in order.
 * Subscribing appends to a list, creating it on first use. Dispatching only looks the list up, so
 * an event without listeners adds no entry to the map.
 */
#include "orv/input_system/InputContext.h"

#include "orv/input_system/InputEventListener.h"

#include <utility>

namespace orv::input_system {

void InputContext::subscribe(const InputEventKey& key, std::shared_ptr<InputEventListener> listener) {
    m_listeners[key].push_back(std::move(listener));
}

void InputContext::subscribe_characters(int32_t device_kind, std::shared_ptr<InputEventListener> listener) {
    m_character_listeners[device_kind].push_back(std::move(listener));
}

void InputContext::dispatch_event(const InputEvent& event) {
    auto found = m_listeners.find(event.key);
    if (found == m_listeners.end())
        return;
    // A copy: a listener may subscribe while it runs, and each one stays alive for its call.
    const Listeners listeners = found->second;
    for (const auto& listener : listeners)
        listener->on_input_event(event);
}

void InputContext::dispatch_character(int32_t device_kind, uint16_t character) {
    auto found = m_character_listeners.find(device_kind);
    if (found == m_character_listeners.end())
        return;
    // The loop runs over a copy, so a listener subscribed from within on_character does not hear
    // this character, only later ones.
    const Listeners listeners = found->second;
    for (const auto& listener : listeners)
        listener->on_character(character);
}

}  // namespace orv::input_system
