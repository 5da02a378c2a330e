#pragma once
#include "orv/sound_system_dx/DXSound2D.h"
#include "orv/sound_system_dx8_pc/SoundPlayback.h"

namespace orv::sound_system_dx8_pc {

class DX8SoundDevice;

// A 2D sound on DirectSound 8: one DirectSound buffer per voice (static sounds may overlap
// themselves through duplicate voices), or one ring of four chunks when streamed. Volume and pan
// reach voice 0 only.
class Sound2D : public sound_system_dx::DXSound2D {
public:
    Sound2D(DX8SoundDevice* device, int voice_count);
    ~Sound2D() override;

    void stop() override;
    void pause() override;
    void update_stream() override;
    void set_volume(float volume) override;
    float volume() override;
    float length() override;
    void set_pan(float pan) override;
    float pan() override;

    const SoundPlayback& playback() const { return m_playback; }

protected:
    void on_load(std::shared_ptr<std::istream> stream, bool streamed) override;
    void on_play() override;

private:
    SoundPlayback m_playback;
};

}  // namespace orv::sound_system_dx8_pc
