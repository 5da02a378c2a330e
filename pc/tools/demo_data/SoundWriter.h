#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Sounds for the demo data and the tests: synthesised PCM, encoded as Ogg Vorbis or wrapped in
// the RIFF WAVE layout the engine reads.
namespace orv::demo_data {

// Interleaved 16-bit samples of a sine tone (every channel the same), amplitude 0..1.
std::vector<int16_t> tone(double frequency, double seconds, int rate, int channels, double amplitude = 0.5);
// Interleaved 16-bit white noise from a fixed seed, so files come out the same every time.
std::vector<int16_t> noise(double seconds, int rate, int channels, double amplitude, uint32_t seed = 1);

// An Ogg Vorbis file of the samples (vorbisenc's variable bit rate, quality -0.1..1). The
// serial number is fixed, so the same samples give the same bytes.
std::string ogg_vorbis_file(const std::vector<int16_t>& samples, int channels, int rate,
                            float quality = 0.3f);

// A RIFF WAVE file: "RIFF", size, "WAVEfmt ", a 16-byte PCM format chunk, then the data chunk.
std::string wave_file(const std::string& pcm, uint16_t channels, uint32_t rate, uint16_t bits_per_sample);
std::string wave_file(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate);

// The samples as little-endian bytes, as a decoder delivers them.
std::string pcm_bytes(const std::vector<int16_t>& samples);

}  // namespace orv::demo_data
