#pragma once
#include "orv/sound_system_dx/DXSound3D.h"
#include "orv/sound_system_dx8_pc/SoundPlayback.h"

namespace orv::sound_system_dx8_pc {

class DX8SoundDevice;

// A 3D sound on DirectSound 8: plays like Sound2D through a 3D buffer (one channel, muted beyond
// its maximum distance, no pan). The stored position, volume and distances reach DirectSound only
// through the setters; a load, and so the reload inside a streamed sound's stop, starts again
// from DirectSound's own defaults.
class Sound3D : public sound_system_dx::DXSound3D {
public:
    Sound3D(DX8SoundDevice* device, int voice_count);
    ~Sound3D() override;

    void stop() override;
    void pause() override;
    void update_stream() override;
    // Each apply_ slot does nothing before a load (or on a silent device).
    void apply_position() override;
    void apply_volume() override;
    void apply_velocity() override;
    void apply_max_distance() override;
    void apply_min_distance() override;
    void apply_cone() override;
    // Not implemented: throw the not-implemented failure.
    void apply_parameters(Cone record) override;
    void apply_mode(uint32_t mode) override;
    float length() override;
    // Voice 0's volume as 0..1; 0 before a load.
    float buffer_volume();

    const SoundPlayback& playback() const { return m_playback; }

protected:
    void on_load(std::shared_ptr<std::istream> stream, bool streamed) override;
    void on_play() override;

private:
    // Runs `send` on the 3D control of voice 0 under the sound's lock; nothing without voices.
    template <class Send>
    void send_3d(const char* failure, Send send);

    SoundPlayback m_playback;
};

}  // namespace orv::sound_system_dx8_pc
