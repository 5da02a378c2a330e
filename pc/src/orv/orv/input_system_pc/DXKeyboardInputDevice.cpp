#include "orv/input_system_pc/DXKeyboardInputDevice.h"

#include "orv/input_system/BaseInput.h"

namespace orv::input_system_pc {

namespace di = platform::direct_input;

namespace {

constexpr int k_key_count = 256;
constexpr di::BYTE k_key_down = 0x80;
// Acquiring is retried while it answers "input lost", but not forever: a device that keeps saying
// so would hang the frame. The next frame tries again.
constexpr int k_acquire_attempts = 4;

}  // namespace

DXKeyboardInputDevice::DXKeyboardInputDevice(std::shared_ptr<DirectInputObject> direct_input,
                                             platform::window::HWND window)
    : DXInputDevice(std::move(direct_input), window) {
    init();
    for (int32_t key = 0; key < k_key_count; ++key)
        add_input(std::make_shared<input_system::DiscreteInput>(key));
}

void DXKeyboardInputDevice::update() {
    DXInputDevice::update();
    if (!device())
        return;
    di::BYTE keys[k_key_count] = {};
    if (di::FAILED(device()->GetDeviceState(sizeof(keys), keys))) {
        for (int attempt = 0; attempt < k_acquire_attempts; ++attempt)
            if (device()->Acquire() != di::DIERR_INPUTLOST)
                break;
        return;
    }
    for (int32_t key = 0; key < k_key_count; ++key)
        change_value(key, keys[key] & k_key_down);
}

}  // namespace orv::input_system_pc
