#pragma once
#include "orv/sound_system_dx/DXSoundDevice.h"

#include "platform/direct_sound/DirectSound.h"

namespace orv::sound_system_dx8_pc {

// The sound device on DirectSound 8. It ends construction in one of three states: no DirectSound
// (no usable output: every sound it makes loads silent), DirectSound without a listener (3D disabled,
// or the listener could not be had), or DirectSound with a listener.
class DX8SoundDevice : public sound_system_dx::DXSoundDevice {
public:
    // Registers the device and brings it up at once; never throws for a platform failure.
    DX8SoundDevice(platform::direct_sound::HWND window, bool is_3d_enabled);
    ~DX8SoundDevice() override;

    void init() override;
    std::shared_ptr<sound_system::BaseSound2D> create_sound_2d() override;
    std::shared_ptr<sound_system::BaseSound3D> create_sound_3d_at(
        const mathematics::Vector3<float>& position) override;
    std::shared_ptr<sound_system::BaseSound3D> create_sound_3d() override;

    // Null when DirectSound could not be created: the sounds of this device then stay silent.
    platform::direct_sound::IDirectSound8* direct_sound() const { return m_direct_sound; }
    platform::direct_sound::HWND window() const { return m_window; }
    platform::direct_sound::IDirectSound3DListener* listener_interface() const {
        return m_listener_interface;
    }

private:
    platform::direct_sound::IDirectSound8* m_direct_sound = nullptr;  // owned
    platform::direct_sound::HWND m_window;
    platform::direct_sound::IDirectSound3DListener* m_listener_interface = nullptr;  // owned
};

}  // namespace orv::sound_system_dx8_pc
