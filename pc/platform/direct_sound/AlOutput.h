#pragma once
#include "platform/direct_sound/Output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace platform::direct_sound::detail {

class AlVoice;

// One OpenAL Soft device and context. A sound card's device is fed by a thread of its own every few
// milliseconds; a loopback device is fed between the slices of `render`, which makes it deterministic.
class AlOutput final : public Output, public std::enable_shared_from_this<AlOutput> {
public:
    // Null when OpenAL cannot open the device or make a context on it.
    static std::shared_ptr<AlOutput> open_device(const char* name);
    static std::shared_ptr<AlOutput> open_loopback(DWORD frequency);
    ~AlOutput() override;

    std::unique_ptr<Voice> create_voice(const VoiceSetup& setup) override;
    void set_listener(const ListenerState& listener) override;

    // Loopback only: interleaved stereo floats.
    std::vector<float> render(DWORD frames);

    ALCcontext* context() const { return m_context; }
    const ListenerState& listener() const { return m_listener; }  // read under the OpenAL lock
    void attach(AlVoice* voice);                                  // under the OpenAL lock
    void detach(AlVoice* voice);                                  // under the OpenAL lock

    // OpenAL has a fixed number of sources per device (256 by default), and a game keeps far more
    // sounds loaded than it plays at once: a voice takes a source only while it plays and gives it
    // back here. 0 when OpenAL has no source left. Both under the OpenAL lock.
    ALuint acquire_source();
    void release_source(ALuint source);

private:
    AlOutput(ALCdevice* device, ALCcontext* context, bool loopback);
    void pump_all();  // under the OpenAL lock
    void run_pump();

    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_loopback;
    LPALCRENDERSAMPLESSOFT m_render_samples = nullptr;
    ListenerState m_listener;
    std::set<AlVoice*> m_voices;
    std::vector<ALuint> m_free_sources;  // stopped, with no buffer attached
    std::atomic<bool> m_quit{false};
    std::thread m_pump;
};

}  // namespace platform::direct_sound::detail
