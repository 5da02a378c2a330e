/*
 * Decides which output a new sound device plays through, and provides two outputs for tests. A
 * choice is a factory held in one process-wide slot: constructing LoopbackCapture or
 * RecordingBackend fills the slot, destroying it empties the slot, and open_output runs the
 * factory or falls back to OpenAL with the configured device name. The recording output keeps a
 * table of live voices by name; buffers change their voice's state, and test calls advance or
 * inspect it through the table. One mutex guards the slot and the device name, another the
 * recording output's listener, table and voice states.
 */
#include "platform/direct_sound/Backends.h"

#include "platform/direct_sound/AlOutput.h"
#include "platform/direct_sound/Output.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace platform::direct_sound {

namespace detail {

namespace {

// Guards both chosen_output and playback_device_name. All three are function-local statics, so
// they are built on first use and do not depend on the initialisation order of other files.
std::mutex& choice_mutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<OutputChoice()>& chosen_output() {
    static std::function<OutputChoice()> choice;
    return choice;
}
std::optional<std::string>& playback_device_name() {
    static std::optional<std::string> name;
    return name;
}

// An empty function clears the slot and cannot reach the throw, so the destructors below can call
// this. Filling an occupied slot throws and leaves the first choice in place.
void choose(std::function<OutputChoice()> choice) {
    std::lock_guard lock(choice_mutex());
    if (choice && chosen_output())
        throw std::logic_error("another sound output is already chosen");
    chosen_output() = std::move(choice);
}

}  // namespace

// The factory and the name are copied under the lock and the output is opened after it is
// released, so a slow device open does not block other users of the choice.
OutputChoice open_output() {
    std::function<OutputChoice()> choice;
    std::optional<std::string> name;
    {
        std::lock_guard lock(choice_mutex());
        choice = chosen_output();
        name = playback_device_name();
    }
    if (choice)
        return choice();
    return {open_openal_output(name ? name->c_str() : nullptr), nullptr};
}

// Plays nothing; time passes when the test says so.
class RecordingOutput final : public Output, public std::enable_shared_from_this<RecordingOutput> {
public:
    class RecordingVoice;

    std::unique_ptr<Voice> create_voice(const VoiceSetup& setup) override;
    void set_listener(const ListenerState& listener) override {
        std::lock_guard lock(m_mutex);
        m_listener = listener;
    }

    const std::shared_ptr<CallLog>& log() const { return m_log; }
    void advance(double seconds);
    void set_play_cursor(const std::string& name, DWORD position);
    std::optional<VoiceState> voice(const std::string& name) const;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<CallLog> m_log = std::make_shared<CallLog>();
    ListenerState m_listener;
    std::map<std::string, RecordingVoice*> m_voices;
};

// Stays registered with the output for as long as it lives. The shared pointer keeps the output,
// and so its mutex, alive until the destructor body has unlocked it.
class RecordingOutput::RecordingVoice final : public Voice {
public:
    RecordingVoice(std::shared_ptr<RecordingOutput> output, const VoiceSetup& setup)
        : m_output(std::move(output)), m_setup(setup) {
        std::lock_guard lock(m_output->m_mutex);
        m_output->m_voices[m_setup.name] = this;
    }
    ~RecordingVoice() override {
        std::lock_guard lock(m_output->m_mutex);
        m_output->m_voices.erase(m_setup.name);
    }

    HRESULT play(bool looping) override {
        change([&] { m_state.playing = true, m_state.looping = looping; });
        return DS_OK;
    }
    void stop() override {
        change([&] { m_state.playing = false; });
    }
    bool is_playing() override { return read().playing; }
    bool is_looping() override { return read().looping; }
    // Both cursors are equal: nothing is queued ahead of playback here.
    void cursors(DWORD& play, DWORD& write) override { play = write = read().play_cursor; }
    void set_position(DWORD position) override {
        change([&] { m_state.play_cursor = position; });
    }
    void set_gain(float gain) override {
        change([&] { m_state.gain = gain; });
    }
    void set_channel_gains(ChannelGains gains) override {
        change([&] { m_state.channel_gains = gains; });
    }
    void set_pitch(float ratio) override {
        change([&] { m_state.pitch = ratio; });
    }
    void set_3d(const Buffer3DState& state) override {
        change([&] { m_3d = state; });
    }

    // Under the output's lock.
    void set_position_locked(DWORD position) { m_state.play_cursor = position; }
    // Called with the output's lock held. At 22050 Hz, 16-bit mono and pitch 1, 0.5 seconds is
    // 11025 frames or 22050 bytes; from cursor 0 in a looping buffer of 10000 bytes the cursor
    // lands on 22050 % 10000 = 2050, while a buffer that does not loop stops and rewinds to 0.
    void advance(double seconds) {
        if (!m_state.playing)
            return;
        const WAVEFORMATEX& format = m_setup.store->format;
        const auto size = static_cast<uint64_t>(m_setup.store->bytes.size());
        const auto frames =
            static_cast<uint64_t>(std::llround(seconds * format.nSamplesPerSec * m_state.pitch));
        const uint64_t position = m_state.play_cursor + frames * format.nBlockAlign;
        if (m_state.looping) {
            m_state.play_cursor = static_cast<DWORD>(position % size);
        } else if (position >= size) {
            m_state.playing = false;
            m_state.play_cursor = 0;
        } else {
            m_state.play_cursor = static_cast<DWORD>(position);
        }
    }
    // Runs under the output's lock because the placement gain also reads the listener.
    VoiceState snapshot() const {
        VoiceState state = m_state;
        state.placement_gain =
            m_setup.three_d ? placement_gain(m_output->m_listener, m_3d, m_setup.mute_at_max_distance) : 1.0f;
        state.samples = m_setup.store->bytes;
        return state;
    }

private:
    // Takes the output's lock, which is not recursive: code already holding it must use
    // set_position_locked or touch m_state directly.
    template <class Change>
    void change(Change change) {
        std::lock_guard lock(m_output->m_mutex);
        change();
    }
    VoiceState read() const {
        std::lock_guard lock(m_output->m_mutex);
        return m_state;
    }

    std::shared_ptr<RecordingOutput> m_output;
    VoiceSetup m_setup;
    VoiceState m_state;
    Buffer3DState m_3d;
};

std::unique_ptr<Voice> RecordingOutput::create_voice(const VoiceSetup& setup) {
    return std::make_unique<RecordingVoice>(shared_from_this(), setup);
}

void RecordingOutput::advance(double seconds) {
    std::lock_guard lock(m_mutex);
    for (auto& [name, voice] : m_voices)
        voice->advance(seconds);
}

void RecordingOutput::set_play_cursor(const std::string& name, DWORD position) {
    std::lock_guard lock(m_mutex);
    if (auto found = m_voices.find(name); found != m_voices.end())
        found->second->set_position_locked(position);
}

std::optional<VoiceState> RecordingOutput::voice(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    auto found = m_voices.find(name);
    if (found == m_voices.end())
        return std::nullopt;
    return found->second->snapshot();
}

}  // namespace detail

LoopbackCapture::LoopbackCapture(DWORD frequency)
    : m_frequency(frequency), m_outputs(std::make_shared<std::vector<std::weak_ptr<detail::AlOutput>>>()) {
    // The factory captures the list, not this object, and the list holds weak pointers: a device
    // may outlive the capture, and the capture does not keep a closed device open.
    detail::choose([frequency, outputs = m_outputs]() -> detail::OutputChoice {
        auto output = detail::AlOutput::open_loopback(frequency);
        if (output)
            outputs->push_back(output);
        return {output, nullptr};
    });
}

LoopbackCapture::~LoopbackCapture() {
    detail::choose(nullptr);
}

std::vector<float> LoopbackCapture::render(DWORD frames) {
    // Newest first, skipping outputs that nothing holds any more.
    for (auto output = m_outputs->rbegin(); output != m_outputs->rend(); ++output) {
        if (auto alive = output->lock())
            return alive->render(frames);
    }
    return {};
}

RecordingBackend::RecordingBackend() : m_output(std::make_shared<detail::RecordingOutput>()) {
    // Every device made under this backend gets the same output and log, so buffer names keep
    // counting across devices.
    detail::choose([output = m_output]() -> detail::OutputChoice { return {output, output->log()}; });
}

RecordingBackend::~RecordingBackend() {
    detail::choose(nullptr);
}

std::vector<std::string> RecordingBackend::calls() const {
    return m_output->log()->calls();
}
void RecordingBackend::clear_calls() {
    m_output->log()->clear();
}
void RecordingBackend::fail_next(const std::string& method, HRESULT result) {
    m_output->log()->fail_next(method, result);
}
void RecordingBackend::advance(double seconds) {
    m_output->advance(seconds);
}
void RecordingBackend::set_play_cursor(const std::string& buffer, DWORD position) {
    m_output->set_play_cursor(buffer, position);
}
std::optional<VoiceState> RecordingBackend::voice(const std::string& buffer) const {
    return m_output->voice(buffer);
}

void set_playback_device_name(std::optional<std::string> name) {
    std::lock_guard lock(detail::choice_mutex());
    detail::playback_device_name() = std::move(name);
}

}  // namespace platform::direct_sound
