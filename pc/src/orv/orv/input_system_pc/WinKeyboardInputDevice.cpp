/*
 * Passes typed characters from the window's queue to the current context. The context is looked up
 * for each character at delivery, so characters that arrive while there is none are lost, not
 * kept.
 */
#include "orv/input_system_pc/WinKeyboardInputDevice.h"

#include "orv/input_system/InputContext.h"

namespace orv::input_system_pc {

WinKeyboardInputDevice::WinKeyboardInputDevice(platform::window::HWND window)
    : BaseInputDevice(input_system::dk_win_keyboard), m_window(window) {
    // Set here because `set_active` does nothing for this device.
    m_active = true;
}

void WinKeyboardInputDevice::post_character(uint16_t character) {
    m_pending.post(character);
}

void WinKeyboardInputDevice::update() {
    for (uint16_t character : m_pending.take())
        dispatch_character(character);
}

void WinKeyboardInputDevice::dispatch_character(uint16_t character) {
    if (const auto context = current_context())
        context->dispatch_character(input_system::dk_win_keyboard, character);
}

}  // namespace orv::input_system_pc
