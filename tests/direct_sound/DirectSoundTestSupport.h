#pragma once
#include "platform/direct_sound/Backends.h"
#include "platform/direct_sound/DirectSound.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace orv::test {

namespace ds = platform::direct_sound;

// Tests that open a real OpenAL device need the null driver on machines without sound; OpenAL reads
// the setting on its first use, after this. A driver chosen from outside (e.g. "wave") is kept.
inline const bool k_null_sound_driver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Holds one reference of a DirectSound object and gives it back.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* object) : m_object(object) {}
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    ~Ref() { reset(); }

    void reset() {
        if (m_object)
            m_object->Release();
        m_object = nullptr;
    }
    T** out() {
        reset();
        return &m_object;
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

inline ds::WAVEFORMATEX pcm_format(ds::WORD channels, ds::WORD bits, ds::DWORD rate = 44100) {
    ds::WAVEFORMATEX format;
    format.wFormatTag = ds::WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.wBitsPerSample = bits;
    format.nSamplesPerSec = rate;
    format.nBlockAlign = static_cast<ds::WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

inline Ref<ds::IDirectSound8> open_device() {
    Ref<ds::IDirectSound8> device;
    EXPECT_EQ(ds::DirectSoundCreate8(nullptr, device.out(), nullptr), ds::DS_OK);
    if (device)
        EXPECT_EQ(device->SetCooperativeLevel(nullptr, ds::DSSCL_PRIORITY), ds::DS_OK);
    return device;
}

inline ds::HRESULT create_buffer(ds::IDirectSound8* device, ds::DWORD flags, ds::WAVEFORMATEX format,
                                 ds::DWORD bytes, Ref<ds::IDirectSoundBuffer>& buffer) {
    ds::DSBUFFERDESC description;
    description.dwSize = ds::k_buffer_description_size;
    description.dwFlags = flags;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = &format;
    return device->CreateSoundBuffer(&description, buffer.out(), nullptr);
}

// Writes 16-bit samples (one per frame and channel) through Lock and Unlock, from `offset` on.
inline void write_samples(ds::IDirectSoundBuffer* buffer, ds::DWORD offset,
                          const std::vector<int16_t>& samples) {
    void* part1 = nullptr;
    void* part2 = nullptr;
    ds::DWORD bytes1 = 0;
    ds::DWORD bytes2 = 0;
    const auto bytes = static_cast<ds::DWORD>(samples.size() * 2);
    ASSERT_EQ(buffer->Lock(offset, bytes, &part1, &bytes1, &part2, &bytes2, 0), ds::DS_OK);
    std::memcpy(part1, samples.data(), bytes1);
    if (part2)
        std::memcpy(part2, reinterpret_cast<const uint8_t*>(samples.data()) + bytes1, bytes2);
    ASSERT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), ds::DS_OK);
}

// A 441 Hz sine (100 frames a period at 44100 Hz) of the given peak, `frames` long.
inline std::vector<int16_t> sine(std::size_t frames, double peak, int channels = 1) {
    std::vector<int16_t> samples;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double value = peak * std::sin(2.0 * std::numbers::pi * static_cast<double>(frame) / 100.0);
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(static_cast<int16_t>(std::lround(value * 32767.0)));
    }
    return samples;
}

struct Peaks {
    float left = 0.0f;
    float right = 0.0f;
};

// Largest magnitude of each channel in interleaved stereo samples, from frame `first` on.
inline Peaks peaks(const std::vector<float>& stereo, std::size_t first = 0) {
    Peaks result;
    for (std::size_t frame = first; frame * 2 + 1 < stereo.size(); ++frame) {
        result.left = std::max(result.left, std::abs(stereo[frame * 2]));
        result.right = std::max(result.right, std::abs(stereo[frame * 2 + 1]));
    }
    return result;
}

}  // namespace orv::test
