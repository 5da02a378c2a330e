#pragma once
#include "orv/sound_system_dx/DXListener.h"

#include "platform/direct_sound/DirectSound.h"

namespace orv::sound_system_dx8_pc {

// Sends the stored listener values to the primary buffer's 3D listener, at once; results are ignored.
class Listener : public sound_system_dx::DXListener {
public:
    // The interface is the device's: the listener neither owns nor releases it.
    explicit Listener(platform::direct_sound::IDirectSound3DListener* listener);
    ~Listener() override;

    void apply_position() override;
    void apply_velocity() override;
    void apply_front() override;
    void apply_top() override;
    void apply_distance_factor() override;
    void apply_doppler_factor() override;
    void apply_rolloff_factor() override;

    platform::direct_sound::IDirectSound3DListener* listener_interface() const { return m_listener; }

private:
    void apply_orientation();

    platform::direct_sound::IDirectSound3DListener* m_listener;
};

}  // namespace orv::sound_system_dx8_pc
