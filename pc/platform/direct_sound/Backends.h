#pragma once
#include "platform/direct_sound/DirectSound.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Choosing what DirectSoundCreate8 builds, for tests. Without a choice it opens OpenAL Soft's
// default playback device. One choice is active at a time (a second one throws std::logic_error);
// it applies to devices created while it lives, and those devices may outlive it.
namespace platform::direct_sound {

namespace detail {
class AlOutput;
class RecordingOutput;
}  // namespace detail

// Devices render into memory through OpenAL Soft's loopback device instead of a sound card:
// deterministic, at the given rate, stereo float samples, no head-related filtering.
class LoopbackCapture {
public:
    explicit LoopbackCapture(DWORD frequency = 44100);
    ~LoopbackCapture();
    LoopbackCapture(const LoopbackCapture&) = delete;
    LoopbackCapture& operator=(const LoopbackCapture&) = delete;

    // Renders `frames` frames of the newest device made under this choice (empty when there is none
    // or the loopback device could not be opened): interleaved left, right. Streaming buffers are
    // fed between slices of the render, so what a buffer plays is what a sound card would have heard.
    std::vector<float> render(DWORD frames);
    DWORD frequency() const { return m_frequency; }

private:
    DWORD m_frequency;
    std::shared_ptr<std::vector<std::weak_ptr<detail::AlOutput>>> m_outputs;
};

// What a recording voice is doing, as the output sees it.
struct VoiceState {
    bool playing = false;
    bool looping = false;
    DWORD play_cursor = 0;
    float gain = 1.0f;  // linear, from the volume
    ChannelGains channel_gains;
    float pitch = 1.0f;
    float placement_gain = 1.0f;  // distance law and mute, 1 for 2D buffers
    std::vector<uint8_t> samples;
};

// Devices that play nothing but log every call ("buffer1.SetVolume(-2500)") and keep time on a clock
// that the test advances. Buffers are named "primary", "buffer1", "buffer2", ... in creation order.
class RecordingBackend {
public:
    RecordingBackend();
    ~RecordingBackend();
    RecordingBackend(const RecordingBackend&) = delete;
    RecordingBackend& operator=(const RecordingBackend&) = delete;

    std::vector<std::string> calls() const;
    void clear_calls();
    // The next call of `method` (e.g. "Lock", "DirectSoundCreate8") returns `result` and does nothing.
    void fail_next(const std::string& method, HRESULT result);
    // Plays `seconds` on every playing buffer: cursors move, buffers that do not loop stop at their end.
    void advance(double seconds);
    void set_play_cursor(const std::string& buffer, DWORD position);
    std::optional<VoiceState> voice(const std::string& buffer) const;

private:
    std::shared_ptr<detail::RecordingOutput> m_output;
};

// The OpenAL device name DirectSoundCreate8 opens (empty: the default). A name OpenAL does not know
// makes every later DirectSoundCreate8 fail, as on a machine without sound.
void set_playback_device_name(std::optional<std::string> name);

}  // namespace platform::direct_sound
