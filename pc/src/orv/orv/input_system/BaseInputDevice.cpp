/*
 * Keeps the last value of each input and turns changes into events for the handler's current
 * context. change_value must store first, because dispatch_event reads the value back from the
 * table. Without a handler or a context, values still update but no event goes out.
 */
#include "orv/input_system/BaseInputDevice.h"

#include "orv/input_system/BaseInput.h"
#include "orv/input_system/InputContext.h"
#include "orv/input_system/InputEventHandler.h"

namespace orv::input_system {

BaseInputDevice::~BaseInputDevice() = default;

void BaseInputDevice::dispatch_event(int32_t id, int32_t type) {
    if (const auto context = current_context())
        context->dispatch_event(InputEvent{{m_kind, type, id}, id, value(id)});
}

int32_t BaseInputDevice::value(int32_t id) const {
    auto found = m_inputs.find(id);
    return found == m_inputs.end() ? 0 : found->second->m_value;
}

void BaseInputDevice::add_input(std::shared_ptr<BaseInput> input) {
    // Read before the move below empties the pointer; an input already held under this id is
    // replaced.
    const int32_t id = input->id();
    m_inputs[id] = std::move(input);
}

void BaseInputDevice::change_value(int32_t id, int32_t value) {
    auto found = m_inputs.find(id);
    if (found == m_inputs.end() || found->second->m_value == value)
        return;
    // This reference keeps the input alive until on_changed returns, even if handling the changed
    // event replaces its table entry.
    const std::shared_ptr<BaseInput> input = found->second;
    input->m_value = value;
    dispatch_event(id, et_changed);
    input->on_changed(value, *this);
}

void BaseInputDevice::change_attachment(bool attached) {
    // Set before the event goes out, so a listener that asks attached() sees the new state.
    m_attached = attached;
    if (const auto context = current_context())
        context->dispatch_event(InputEvent{{m_kind, attached ? et_attached : et_detached, 0}, 0, 0});
    on_attachment_changed(attached);
}

std::shared_ptr<InputContext> BaseInputDevice::current_context() const {
    return m_handler ? m_handler->current() : nullptr;
}

}  // namespace orv::input_system
