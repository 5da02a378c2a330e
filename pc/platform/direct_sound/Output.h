#pragma once
#include "platform/direct_sound/DirectSound.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the DirectSound objects need from whatever makes the sound heard: OpenAL Soft (a real or a
// loopback device) or the recording output of tests. The objects keep the API's state and checks;
// an output only plays.
namespace platform::direct_sound::detail {

struct Vector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct ListenerState {
    Vector position;
    Vector velocity;
    Vector front{0.0f, 0.0f, 1.0f};
    Vector top{0.0f, 1.0f, 0.0f};
    float distance_factor = 1.0f;  // metres per distance unit
    float doppler_factor = 1.0f;
    float rolloff_factor = 1.0f;
};

struct Buffer3DState {
    Vector position;
    Vector velocity;
    Vector cone_orientation{0.0f, 0.0f, 1.0f};
    float min_distance = DS3D_DEFAULTMINDISTANCE;
    float max_distance = DS3D_DEFAULTMAXDISTANCE;
    DWORD cone_inside = DS3D_DEFAULTCONEANGLE;  // degrees
    DWORD cone_outside = DS3D_DEFAULTCONEANGLE;
    LONG cone_outside_volume = DS3D_DEFAULTCONEOUTSIDEVOLUME;
    DWORD mode = DS3DMODE_NORMAL;
};

// The samples of a buffer, shared by the buffer and its duplicates.
struct SampleStore {
    WAVEFORMATEX format;
    std::vector<uint8_t> bytes;
};

// Distance from the listener to a 3D buffer as its mode defines it.
float listener_distance(const ListenerState& listener, const Buffer3DState& buffer);

// The gain that 3D placement alone gives a buffer (distance law, mute beyond the maximum).
float placement_gain(const ListenerState& listener, const Buffer3DState& buffer, bool mute_at_max_distance);

// One buffer object's playback. Positions are bytes of the sample store.
class Voice {
public:
    virtual ~Voice() = default;
    // DS_OK, or the failure when the output cannot play it now (DSERR_ALLOCATED: every voice of the
    // output is taken); the buffer then stays stopped.
    virtual HRESULT play(bool looping) = 0;
    virtual void stop() = 0;  // keeps the position
    virtual bool is_playing() = 0;
    virtual bool is_looping() = 0;
    virtual void cursors(DWORD& play, DWORD& write) = 0;
    virtual void set_position(DWORD position) = 0;
    virtual void set_gain(float gain) = 0;
    virtual void set_channel_gains(ChannelGains gains) = 0;
    virtual void set_pitch(float ratio) = 0;
    virtual void set_3d(const Buffer3DState& state) = 0;
};

struct VoiceSetup {
    std::string name;  // the buffer's name in the call log
    std::shared_ptr<SampleStore> store;
    bool three_d = false;
    bool mute_at_max_distance = false;
};

class Output {
public:
    virtual ~Output() = default;
    virtual std::unique_ptr<Voice> create_voice(const VoiceSetup& setup) = 0;
    virtual void set_listener(const ListenerState& listener) = 0;
};

// What tests ask of the recording output: a log of every call and results to inject.
class CallLog {
public:
    // Logs "object.method(arguments)"; returns the injected result for the method, or DS_OK.
    HRESULT enter(const std::string& object, const char* method, const std::string& arguments);
    void fail_next(const std::string& method, HRESULT result);
    std::vector<std::string> calls() const;
    void clear();
    std::string next_buffer_name();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::vector<std::pair<std::string, HRESULT>> m_failures;
    int m_buffers = 0;
};

// The output the next DirectSoundCreate8 uses, and the log it reports to (null outside tests).
struct OutputChoice {
    std::shared_ptr<Output> output;  // null: no device
    std::shared_ptr<CallLog> log;
};
OutputChoice open_output();

std::shared_ptr<Output> open_openal_output(const char* device_name);

}  // namespace platform::direct_sound::detail
