#pragma once
#include "orv/input_system/BaseInputDevice.h"

#include "platform/direct_input/DirectInput.h"

#include <memory>

namespace orv::input_system_pc {

class DirectInputObject;

// A device polled through DirectInput: the system keyboard, foreground and non-exclusive. When
// any step of its creation fails it stays silent: no attachment, no events.
class DXInputDevice : public input_system::BaseInputDevice {
public:
    DXInputDevice(std::shared_ptr<DirectInputObject> direct_input, platform::window::HWND window);
    ~DXInputDevice() override;

    // Acquires (true) or releases (false) the device.
    void set_active(bool active) override;
    // Reports the keyboard attached or detached when that changed since the last update.
    void update() override;

    // Null when the device could not be created.
    platform::direct_input::IDirectInputDevice8A* device() const { return m_device; }

protected:
    // Creates the device and prepares it for polling; each step only after the one before
    // succeeded. Called by the derived constructor.
    void init();

private:
    std::shared_ptr<DirectInputObject> m_direct_input;
    platform::direct_input::IDirectInputDevice8A* m_device = nullptr;  // one reference, ours
    platform::window::HWND m_window;
};

}  // namespace orv::input_system_pc
