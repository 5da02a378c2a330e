#pragma once
#include <cstdint>

// How the sounds' 0..1 volumes and -1..1 pans reach DirectSound, and back. The volume maps linearly
// onto -5000..0 hundredths of a decibel, so volume 0 is -50 dB: quiet, not silent.
namespace orv::sound_system_dx8_pc {

inline int32_t to_direct_sound_volume(float volume) {
    return static_cast<int32_t>(volume * 5000.0f - 5000.0f);
}
inline float from_direct_sound_volume(int32_t volume) {
    return static_cast<float>(volume + 5000) / 5000.0f;
}
inline int32_t to_direct_sound_pan(float pan) {
    return static_cast<int32_t>(pan * 10000.0f);
}
inline float from_direct_sound_pan(int32_t pan) {
    return static_cast<float>(pan) / 10000.0f;
}

}  // namespace orv::sound_system_dx8_pc
