/*
 * Forwards loading, playing, stopping and streaming to a SoundPlayback built in 3D mode, and adds
 * the spatial settings on top. The apply_ methods for position, velocity, distances and cone read
 * the inherited members and go through send_3d to DirectSound's 3D control of voice 0, while the
 * volume goes through the playback itself. A load replaces that control, so settings sent earlier
 * must be applied again after it.
 */
#include "orv/sound_system_dx8_pc/Sound3D.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"

namespace orv::sound_system_dx8_pc {

namespace ds = platform::direct_sound;

Sound3D::Sound3D(DX8SoundDevice* device, int voice_count)
    : DXSound3D(device), m_playback(device, voice_count, true, "Sound3D") {}

Sound3D::~Sound3D() = default;

// The playback's lock is held from the check until `send` returns, because a stop on another
// thread reloads a streamed sound and releases the 3D buffer; the reference must not be kept
// beyond the call. Voices without a 3D control break an invariant of the load, so that case throws
// with the caller's label.
template <class Send>
void Sound3D::send_3d(const char* failure, Send send) {
    std::lock_guard lock(m_playback.lock());
    if (!m_playback.has_voices())
        return;
    ds::IDirectSound3DBuffer* buffer = m_playback.buffer_3d();
    if (buffer == nullptr)
        ORV_UNREACHABLE(failure);
    send(*buffer);
}

void Sound3D::on_load(std::shared_ptr<std::istream> stream, bool streamed) {
    m_playback.load(std::move(stream), streamed);
}

void Sound3D::on_play() {
    m_playback.play(is_looped());
}

void Sound3D::stop() {
    m_playback.stop();
}

void Sound3D::pause() {
    m_playback.pause();
}

void Sound3D::update_stream() {
    // The loop flag is read afresh on each call, so a change takes effect at the next refill.
    m_playback.update_stream(is_looped());
}

void Sound3D::apply_position() {
    send_3d("set_emitter_pos", [&](ds::IDirectSound3DBuffer& buffer) {
        buffer.SetPosition(m_position.x, m_position.y, m_position.z, ds::DS3D_IMMEDIATE);
    });
}

void Sound3D::apply_volume() {
    m_playback.set_volume(m_volume);
}

void Sound3D::apply_velocity() {
    send_3d("set_velocity", [&](ds::IDirectSound3DBuffer& buffer) {
        buffer.SetVelocity(m_velocity.x, m_velocity.y, m_velocity.z, ds::DS3D_IMMEDIATE);
    });
}

void Sound3D::apply_max_distance() {
    send_3d("set_max_dist", [&](ds::IDirectSound3DBuffer& buffer) {
        buffer.SetMaxDistance(m_max_distance, ds::DS3D_IMMEDIATE);
    });
}

void Sound3D::apply_min_distance() {
    send_3d("set_min_dist", [&](ds::IDirectSound3DBuffer& buffer) {
        buffer.SetMinDistance(m_min_distance, ds::DS3D_IMMEDIATE);
    });
}

void Sound3D::apply_cone() {
    send_3d("set_cone", [&](ds::IDirectSound3DBuffer& buffer) {
        // DirectSound takes whole degrees; the casts drop any fraction.
        buffer.SetConeAngles(static_cast<ds::DWORD>(m_cone.inside_angle),
                             static_cast<ds::DWORD>(m_cone.outside_angle), ds::DS3D_IMMEDIATE);
        buffer.SetConeOrientation(m_cone.orientation.x, m_cone.orientation.y, m_cone.orientation.z,
                                  ds::DS3D_IMMEDIATE);
        // Handed over unconverted, unlike m_volume, which set_volume converts from 0..1.
        buffer.SetConeOutsideVolume(m_cone.outside_volume, ds::DS3D_IMMEDIATE);
    });
}

void Sound3D::apply_parameters(Cone) {
    ORV_NOT_IMPLEMENTED();
}

void Sound3D::apply_mode(uint32_t) {
    ORV_NOT_IMPLEMENTED();
}

float Sound3D::length() {
    return m_playback.length();
}

float Sound3D::buffer_volume() {
    return m_playback.volume();
}

}  // namespace orv::sound_system_dx8_pc
