#pragma once
#include "orv/input_system_pc/DXInputDevice.h"

namespace orv::input_system_pc {

// The system keyboard: 256 keys, ids the DirectInput key codes, value 128 while held. Polled
// once a frame; each key that went down or up since the last poll gives a changed event and a
// pressed or released one.
class DXKeyboardInputDevice final : public DXInputDevice {
public:
    DXKeyboardInputDevice(std::shared_ptr<DirectInputObject> direct_input, platform::window::HWND window);

    // The attachment check, then the key scan. A keyboard that cannot be read (the window lost the
    // focus) is acquired again and gives no events this frame.
    void update() override;
};

}  // namespace orv::input_system_pc
