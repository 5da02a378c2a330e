/*
 * Connects the devices to one shared handler and polls them in turn.
 */
#include "orv/input_system/InputSystem.h"

#include "orv/input_system/BaseInputDevice.h"
#include "orv/input_system/InputDeviceManager.h"
#include "orv/input_system/InputEventHandler.h"

#include <cstddef>

namespace orv::input_system {

InputSystem::InputSystem()
    : m_handler(std::make_shared<InputEventHandler>(this)), m_device_manager(std::make_shared<InputDeviceManager>()) {}

InputSystem::~InputSystem() = default;

void InputSystem::add_device(std::shared_ptr<BaseInputDevice> device) {
    // Must precede the move below, which leaves `device` null.
    device->set_handler(m_handler);
    m_device_manager->add(std::move(device));
}

std::shared_ptr<InputContext> InputSystem::create_context() {
    return m_handler->create_context();
}

void InputSystem::update() {
    const auto& devices = m_device_manager->devices();
    for (std::size_t i = 0; i < devices.size(); ++i) {  // size re-read: a listener may add a device
        // A copy rather than a reference: a device added by a listener could move the list's
        // elements, and the copy keeps this one alive through its update.
        const std::shared_ptr<BaseInputDevice> device = devices[i];
        device->update();
    }
}

}  // namespace orv::input_system
