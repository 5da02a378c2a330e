/*
 * Pushes the values held by the base listener to the DirectSound 3D listener interface.
 * DS3D_IMMEDIATE makes a value take effect at once, without a later CommitDeferredSettings. The
 * interface is used in every apply method without a null test, so it must be valid for as long as
 * values are applied.
 */
#include "orv/sound_system_dx8_pc/Listener.h"

namespace orv::sound_system_dx8_pc {

namespace ds = platform::direct_sound;

Listener::Listener(ds::IDirectSound3DListener* listener) : m_listener(listener) {}

Listener::~Listener() = default;

void Listener::apply_position() {
    m_listener->SetPosition(position().x, position().y, position().z, ds::DS3D_IMMEDIATE);
}

void Listener::apply_velocity() {
    m_listener->SetVelocity(velocity().x, velocity().y, velocity().z, ds::DS3D_IMMEDIATE);
}

// The new front goes out with the stored top, so changing both vectors one after the other sends
// two orientations, the first still holding one old vector.
void Listener::apply_front() {
    apply_orientation();
}

void Listener::apply_top() {
    apply_orientation();
}

void Listener::apply_distance_factor() {
    m_listener->SetDistanceFactor(distance_factor(), ds::DS3D_IMMEDIATE);
}

void Listener::apply_doppler_factor() {
    m_listener->SetDopplerFactor(doppler_factor(), ds::DS3D_IMMEDIATE);
}

void Listener::apply_rolloff_factor() {
    m_listener->SetRolloffFactor(rolloff_factor(), ds::DS3D_IMMEDIATE);
}

// DirectSound takes front and top together.
void Listener::apply_orientation() {
    m_listener->SetOrientation(front().x, front().y, front().z, top().x, top().y, top().z,
                               ds::DS3D_IMMEDIATE);
}

}  // namespace orv::sound_system_dx8_pc
