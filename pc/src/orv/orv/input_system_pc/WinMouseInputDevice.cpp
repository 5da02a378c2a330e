/*
 * Applies the window's queued mouse values to the device's inputs, which the constructor registers
 * up front.
 */
#include "orv/input_system_pc/WinMouseInputDevice.h"

#include "orv/input_system/BaseInput.h"

namespace orv::input_system_pc {

WinMouseInputDevice::WinMouseInputDevice(platform::window::HWND window)
    : BaseInputDevice(input_system::dk_win_mouse), m_window(window) {
    m_active = true;
    add_input(std::make_shared<input_system::AnalogInput>(x_axis));
    add_input(std::make_shared<input_system::AnalogInput>(y_axis));
    for (int32_t button = 0; button <= 4; ++button)
        add_input(std::make_shared<input_system::DiscreteInput>(button));
}

void WinMouseInputDevice::post_input(int32_t id, int32_t value) {
    m_pending.post({id, value});
}

void WinMouseInputDevice::update() {
    // Values are applied one by one, not merged: a click queued within one frame as (0, 1) then
    // (0, 0) still gives both the press and the release.
    for (const auto& [id, value] : m_pending.take())
        change_value(id, value);
}

}  // namespace orv::input_system_pc
