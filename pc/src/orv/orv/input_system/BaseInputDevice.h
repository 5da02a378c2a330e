#pragma once
#include "orv/input_system/InputEvent.h"

#include <cstdint>
#include <map>
#include <memory>

namespace orv::input_system {

class BaseInput;
class InputContext;
class InputEventHandler;

// A source of input events: a table of inputs with their last values. Events go to the current
// context of the input system the device was added to; before that, or while there is no context,
// they are dropped. Updated on the main thread only.
class BaseInputDevice {
public:
    explicit BaseInputDevice(int32_t kind) : m_kind(kind) {}
    virtual ~BaseInputDevice();
    BaseInputDevice(const BaseInputDevice&) = delete;
    BaseInputDevice& operator=(const BaseInputDevice&) = delete;

    // Sends an event of `type` about input `id` (one this device created), carrying the input's
    // value now.
    virtual void dispatch_event(int32_t id, int32_t type);
    // Sends a typed character; only devices that type characters do.
    virtual void dispatch_character(uint16_t) {}
    virtual void set_active(bool) {}
    // Polls the device, or turns what was queued on it into events. Once a frame.
    virtual void update() = 0;
    // Called after the attached or detached event went out.
    virtual void on_attachment_changed(bool) {}

    // Called by InputSystem::add_device.
    void set_handler(std::shared_ptr<InputEventHandler> handler) { m_handler = std::move(handler); }

    int32_t kind() const { return m_kind; }
    bool active() const { return m_active; }
    bool attached() const { return m_attached; }
    // The value of input `id`, 0 for an id the device does not have.
    int32_t value(int32_t id) const;

protected:
    void add_input(std::shared_ptr<BaseInput> input);
    // When input `id` exists and `value` differs from its stored one: stores it, sends the
    // changed event, then lets the input add its own (pressed or released).
    void change_value(int32_t id, int32_t value);
    // The attached or detached event of the device as a whole (input 0, value 0), then
    // `on_attachment_changed`.
    void change_attachment(bool attached);
    // The current context of this device's input system, or null.
    std::shared_ptr<InputContext> current_context() const;

    bool m_active = false;

private:
    int32_t m_kind;
    bool m_attached = false;
    std::map<int32_t, std::shared_ptr<BaseInput>> m_inputs;
    std::shared_ptr<InputEventHandler> m_handler;
};

}  // namespace orv::input_system
