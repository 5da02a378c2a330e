#pragma once
#include <cstdint>

namespace orv::sound_system_dx8_pc {

// The PCM format of a sound as DirectSound takes it (its WAVEFORMATEX record, field for field).
struct WaveFormat {
    uint16_t format_tag = 0;  // 1 = PCM
    uint16_t channels = 0;
    uint32_t samples_per_second = 0;
    uint32_t average_bytes_per_second = 0;
    uint16_t block_align = 0;  // bytes of one sample frame over all channels
    uint16_t bits_per_sample = 0;
    uint16_t extra_size = 0;
};

inline constexpr uint16_t k_wave_format_pcm = 1;

}  // namespace orv::sound_system_dx8_pc
