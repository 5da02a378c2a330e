/*
 * Opens the system keyboard through DirectInput, acquires and releases it, and tracks whether it
 * is attached. A null `m_device` turns `set_active` and `update` into no-ops, so both may be
 * called after a failed `init`.
 */
#include "orv/input_system_pc/DXInputDevice.h"

#include "orv/input_system_pc/DirectInputObject.h"

#include <utility>

namespace orv::input_system_pc {

namespace di = platform::direct_input;

DXInputDevice::DXInputDevice(std::shared_ptr<DirectInputObject> direct_input, platform::window::HWND window)
    : BaseInputDevice(input_system::dk_dx_keyboard), m_direct_input(std::move(direct_input)), m_window(window) {}

// Runs before the members are destroyed, so the device is released while `m_direct_input` still
// holds the interface that made it.
DXInputDevice::~DXInputDevice() {
    if (m_device) {
        m_device->Unacquire();
        m_device->Release();
    }
}

void DXInputDevice::init() {
    // Without DirectInput there is nothing to create the device from.
    di::IDirectInput8A* direct_input = m_direct_input ? m_direct_input->direct_input() : nullptr;
    if (!direct_input)
        return;
    if (di::FAILED(direct_input->CreateDevice(di::GUID_SysKeyboard, &m_device, nullptr))) {
        m_device = nullptr;
        return;
    }
    // DirectInput needs a data format before it lets a device be acquired, hence the order; if
    // either call fails, Acquire is skipped.
    if (di::SUCCEEDED(m_device->SetDataFormat(&di::c_dfDIKeyboard)) &&
        di::SUCCEEDED(m_device->SetCooperativeLevel(m_window, di::DISCL_FOREGROUND | di::DISCL_NONEXCLUSIVE)))
        m_device->Acquire();
}

void DXInputDevice::set_active(bool active) {
    if (!m_device)
        return;
    if (active)
        m_device->Acquire();
    else
        m_device->Unacquire();
}

void DXInputDevice::update() {
    if (!m_device)
        return;
    di::DIDEVICEINSTANCEA info;
    // DirectInput reads the structure's size first and rejects the call when it is not set.
    info.dwSize = sizeof(info);
    if (di::FAILED(m_device->GetDeviceInfo(&info)))
        return;
    const di::HRESULT status = m_direct_input->direct_input()->GetDeviceStatus(info.guidInstance);
    // Only a change is reported; any other status, such as an error code, leaves the attachment as
    // it was.
    if (status == di::DI_OK && !attached())
        change_attachment(true);
    else if (status == di::DI_NOTATTACHED && attached())
        change_attachment(false);
}

}  // namespace orv::input_system_pc
