/*
 * Forwards the operations of a 2D sound to its SoundPlayback member. The loop flag stays with the
 * base sound: on_play and update_stream read is_looped on each call, so a change to it reaches the
 * playback at the next of these calls.
 */
#include "orv/sound_system_dx8_pc/Sound2D.h"

#include "orv/sound_system_dx8_pc/DX8SoundDevice.h"

namespace orv::sound_system_dx8_pc {

Sound2D::Sound2D(DX8SoundDevice* device, int voice_count)
    : DXSound2D(device), m_playback(device, voice_count, false, "Sound2D") {}

Sound2D::~Sound2D() = default;

// Ownership of this stream pointer moves on to the playback; nothing is kept here.
void Sound2D::on_load(std::shared_ptr<std::istream> stream, bool streamed) {
    m_playback.load(std::move(stream), streamed);
}

void Sound2D::on_play() {
    m_playback.play(is_looped());
}

void Sound2D::stop() {
    m_playback.stop();
}

void Sound2D::pause() {
    m_playback.pause();
}

void Sound2D::update_stream() {
    m_playback.update_stream(is_looped());
}

void Sound2D::set_volume(float volume) {
    m_playback.set_volume(volume);
}

float Sound2D::volume() {
    return m_playback.volume();
}

float Sound2D::length() {
    return m_playback.length();
}

void Sound2D::set_pan(float pan) {
    m_playback.set_pan(pan);
}

float Sound2D::pan() {
    return m_playback.pan();
}

}  // namespace orv::sound_system_dx8_pc
