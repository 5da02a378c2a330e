#pragma once
#include <memory>

namespace orv::input_system {

class BaseInputDevice;
class InputContext;
class InputDeviceManager;
class InputEventHandler;

// The event layer between the input devices and their listeners. Nothing is queued here: events
// reach the listeners while `update` polls the devices, inside the window's frame.
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The device sends its events through this system's handler from now on; devices update in
    // the order they were added.
    void add_device(std::shared_ptr<BaseInputDevice> device);
    std::shared_ptr<InputContext> create_context();
    // Polls every device once; called once a frame on the main thread.
    void update();

    const std::shared_ptr<InputEventHandler>& handler() const { return m_handler; }
    const std::shared_ptr<InputDeviceManager>& device_manager() const { return m_device_manager; }

private:
    std::shared_ptr<InputEventHandler> m_handler;
    std::shared_ptr<InputDeviceManager> m_device_manager;
};

}  // namespace orv::input_system
