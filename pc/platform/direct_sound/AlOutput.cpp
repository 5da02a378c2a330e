#include "platform/direct_sound/AlOutput.h"

#include <AL/alext.h>
#include <algorithm>

#include <chrono>
#include <deque>
#include <mutex>

namespace platform::direct_sound::detail {

namespace {

// OpenAL has one current context per process and the pump threads share the library: every use of
// it goes through this lock, which also makes the right context current.
std::mutex& openal_mutex() {
    static std::mutex mutex;
    return mutex;
}

class OpenAlLock {
public:
    explicit OpenAlLock(ALCcontext* context) : m_lock(openal_mutex()) {
        if (alcGetCurrentContext() != context)
            alcMakeContextCurrent(context);
        alGetError();  // each locked run checks its own calls: nothing left over from another's
    }

private:
    std::unique_lock<std::mutex> m_lock;
};

// Takes OpenAL's error state: true when no call failed since the last look.
bool al_ok() {
    return alGetError() == AL_NO_ERROR;
}

// DirectSound's space is left-handed (+z ahead), OpenAL's right-handed (-z ahead).
void set_vector(ALuint source, ALenum parameter, const Vector& value) {
    alSource3f(source, parameter, value.x, value.y, -value.z);
}

constexpr DWORD k_piece_milliseconds = 20;
constexpr std::size_t k_queued_pieces = 6;  // about 120 ms ahead of what is heard
constexpr DWORD k_render_slice = 256;       // frames between two feeds of a loopback device
constexpr auto k_pump_period = std::chrono::milliseconds(5);

}  // namespace

// A buffer played through one OpenAL source, taken from the output's pool when it starts and given
// back when it stops or ends, so any number of buffers may exist. The samples stay in the store;
// pieces of about 20 ms are copied into a short queue of OpenAL buffers just ahead of what is heard,
// so the store behaves like DirectSound's ring: what is written behind the play cursor is heard on
// the next pass, and the play cursor is the queue's start plus OpenAL's offset into the queue.
//
// Every OpenAL call is checked. A failure while playing stops the voice where it was heard and
// gives its source back, so a half-set source is never left running; Play reports it.
class AlVoice final : public Voice {
public:
    AlVoice(std::shared_ptr<AlOutput> output, const VoiceSetup& setup)
        : m_output(std::move(output)),
          m_setup(setup),
          m_size(static_cast<DWORD>(setup.store->bytes.size())),
          m_block(setup.store->format.nBlockAlign) {
        const DWORD rate = setup.store->format.nSamplesPerSec;
        m_piece_bytes = std::max<DWORD>(rate * k_piece_milliseconds / 1000, 64) * m_block;
        OpenAlLock lock(m_output->context());
        m_output->attach(this);
    }

    ~AlVoice() override {
        OpenAlLock lock(m_output->context());
        m_output->detach(this);
        give_back_source();
        if (!m_free.empty())
            alDeleteBuffers(static_cast<ALsizei>(m_free.size()), m_free.data());
        al_ok();  // nothing is left to undo: a failed delete only keeps the buffers until the device goes
    }

    HRESULT play(bool looping) override {
        OpenAlLock lock(m_output->context());
        if (m_playing && looping && !m_looping && m_feed_done) {
            m_feed_done = false;
            m_feed %= m_size;
        }
        m_looping = looping;
        if (!m_playing) {
            if (HRESULT result = take_source(); FAILED(result))
                return result;
            m_playing = true;
            m_feed = m_head;
            m_feed_done = false;
        }
        return pump() ? DS_OK : DSERR_GENERIC;
    }

    void stop() override {
        OpenAlLock lock(m_output->context());
        if (!m_playing)
            return;
        const DWORD position = play_cursor();
        give_back_source();
        m_head = m_feed = position;
        m_playing = false;
        al_ok();  // stopped either way
    }

    bool is_playing() override {
        OpenAlLock lock(m_output->context());
        pump();
        return m_playing;
    }

    bool is_looping() override {
        OpenAlLock lock(m_output->context());
        return m_looping;
    }

    void cursors(DWORD& play, DWORD& write) override {
        OpenAlLock lock(m_output->context());
        pump();
        play = play_cursor();
        write = m_playing ? m_feed % m_size : play;
    }

    void set_position(DWORD position) override {
        OpenAlLock lock(m_output->context());
        restart_at(position);
    }

    void set_gain(float gain) override {
        OpenAlLock lock(m_output->context());
        m_gain = gain;
        if (m_source != 0) {
            apply_gain();
            check();
        }
    }

    void set_channel_gains(ChannelGains gains) override {
        OpenAlLock lock(m_output->context());
        m_channels = gains;
        // Queued pieces carry the old pan: play them again from the cursor so the change is heard now.
        if (m_playing)
            restart_at(play_cursor());
    }

    void set_pitch(float ratio) override {
        OpenAlLock lock(m_output->context());
        m_pitch = ratio;
        if (m_source != 0) {
            alSourcef(m_source, AL_PITCH, ratio);
            check();
        }
    }

    void set_3d(const Buffer3DState& state) override {
        OpenAlLock lock(m_output->context());
        m_3d = state;
        if (m_source != 0) {
            apply_3d();
            check();
        }
    }

    // Called under the OpenAL lock when the listener has changed.
    void on_listener_changed() {
        if (m_setup.three_d && m_source != 0) {
            apply_3d();
            check();
        }
    }

    // Called under the OpenAL lock: drops what has been heard and keeps the queue filled. A buffer
    // that has played to its end gives its source back. False when an OpenAL call failed (the voice
    // is then stopped).
    bool pump() {
        if (!m_playing)
            return true;
        ALint processed = 0;
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !m_queue.empty(); --processed) {
            const Piece piece = m_queue.front();
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_source, 1, &buffer);
            m_queue.pop_front();
            m_free.push_back(buffer);
            m_head = (piece.offset + piece.bytes) % m_size;
        }
        while (m_queue.size() < k_queued_pieces && !m_feed_done) {
            if (!queue_piece()) {
                fail();
                return false;
            }
        }
        ALint state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        if (!check())
            return false;
        if (state == AL_PLAYING)
            return true;
        if (!m_queue.empty()) {
            alSourcePlay(m_source);  // first start, or the queue ran dry and more has come
            return check();
        }
        // A buffer that does not loop has played to its end; it starts from 0 next time.
        give_back_source();
        m_playing = false;
        m_feed_done = false;
        m_head = m_feed = 0;
        return check();
    }

private:
    struct Piece {
        ALuint buffer;
        DWORD offset;
        DWORD bytes;
    };

    // A source from the pool, set up for this voice from scratch: the last user may have been a 3D
    // voice or a 2D one, with any settings.
    HRESULT take_source() {
        m_source = m_output->acquire_source();
        if (m_source == 0)
            return DSERR_ALLOCATED;
        alSourcei(m_source, AL_LOOPING, AL_FALSE);
        alSourcef(m_source, AL_PITCH, m_pitch);
        if (m_setup.three_d) {
            alSourcei(m_source, AL_DIRECT_CHANNELS_SOFT, AL_FALSE);
            apply_3d();
        } else {
            // 2D buffers are fed as stereo with the pan already applied, straight to the speakers.
            alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSource3f(m_source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
            alSource3f(m_source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
            alSourcef(m_source, AL_ROLLOFF_FACTOR, 0.0f);
            alSourcei(m_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
            apply_gain();
        }
        if (al_ok())
            return DS_OK;
        give_back_source();
        al_ok();
        return DSERR_GENERIC;
    }

    // Under the OpenAL lock: the source goes back to the pool, stopped and empty.
    void give_back_source() {
        if (m_source == 0)
            return;
        flush();
        m_output->release_source(m_source);
        m_source = 0;
    }

    // Takes OpenAL's error state after this voice's calls; on a failure the voice stops (fail).
    bool check() {
        if (al_ok())
            return true;
        fail();
        return false;
    }

    // An OpenAL call failed: the voice stops where it was heard and gives its source back.
    void fail() {
        give_back_source();
        m_feed = m_head;
        m_feed_done = false;
        m_playing = false;
        al_ok();  // what the clean-up itself raised changes nothing
    }

    DWORD play_cursor() {
        if (!m_playing || m_queue.empty() || m_source == 0)
            return m_head % m_size;
        ALint frames = 0;
        alGetSourcei(m_source, AL_SAMPLE_OFFSET, &frames);
        if (!al_ok())
            frames = 0;
        return static_cast<DWORD>((m_head + static_cast<uint64_t>(frames) * m_block) % m_size);
    }

    void flush() {
        if (m_source != 0) {
            alSourceStop(m_source);
            alSourcei(m_source, AL_BUFFER, 0);
        }
        for (const Piece& piece : m_queue)
            m_free.push_back(piece.buffer);
        m_queue.clear();
    }

    void restart_at(DWORD position) {
        const bool playing = m_playing;
        if (playing)
            flush();
        m_head = m_feed = position;
        m_feed_done = false;
        if (playing && check())
            pump();
    }

    // False when OpenAL refused a buffer (the caller's check stops the voice).
    bool queue_piece() {
        const DWORD bytes = std::min(m_piece_bytes, m_size - m_feed);
        ALuint buffer = 0;
        if (m_free.empty()) {
            alGenBuffers(1, &buffer);
            if (!al_ok())
                return false;
        } else {
            buffer = m_free.back();
            m_free.pop_back();
        }
        upload(buffer, m_setup.store->bytes.data() + m_feed, bytes);
        alSourceQueueBuffers(m_source, 1, &buffer);
        if (!al_ok()) {
            m_free.push_back(buffer);
            return false;
        }
        m_queue.push_back({buffer, m_feed, bytes});
        m_feed += bytes;
        if (m_feed == m_size) {
            if (m_looping)
                m_feed = 0;
            else
                m_feed_done = true;
        }
        return true;
    }

    void upload(ALuint buffer, const uint8_t* samples, DWORD bytes) {
        const WAVEFORMATEX& format = m_setup.store->format;
        const auto rate = static_cast<ALsizei>(format.nSamplesPerSec);
        if (m_setup.three_d) {  // mono, as the store holds it
            alBufferData(buffer, format.wBitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16, samples,
                         static_cast<ALsizei>(bytes), rate);
            return;
        }
        const DWORD frames = bytes / m_block;
        m_stereo.resize(static_cast<std::size_t>(frames) * 2);
        for (DWORD frame = 0; frame < frames; ++frame) {
            const uint8_t* at = samples + static_cast<std::size_t>(frame) * m_block;
            const float left = sample(at, 0);
            const float right = format.nChannels == 2 ? sample(at, 1) : left;
            m_stereo[frame * 2] = left * m_channels.left;
            m_stereo[frame * 2 + 1] = right * m_channels.right;
        }
        alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, m_stereo.data(),
                     static_cast<ALsizei>(m_stereo.size() * sizeof(float)), rate);
    }

    float sample(const uint8_t* frame, int channel) const {
        if (m_setup.store->format.wBitsPerSample == 8)
            return (static_cast<float>(frame[channel]) - 128.0f) / 128.0f;
        const auto low = frame[channel * 2];
        const auto high = frame[channel * 2 + 1];
        return static_cast<float>(static_cast<int16_t>(low | (high << 8))) / 32768.0f;
    }

    void apply_gain() {
        float gain = m_gain;
        if (m_setup.three_d && m_setup.mute_at_max_distance && m_3d.mode != DS3DMODE_DISABLE &&
            listener_distance(m_output->listener(), m_3d) > m_3d.max_distance)
            gain = 0.0f;
        alSourcef(m_source, AL_GAIN, gain);
    }

    void apply_3d() {
        const bool disabled = m_3d.mode == DS3DMODE_DISABLE;
        alSourcei(m_source, AL_SOURCE_RELATIVE, m_3d.mode == DS3DMODE_NORMAL ? AL_FALSE : AL_TRUE);
        set_vector(m_source, AL_POSITION, disabled ? Vector{} : m_3d.position);
        set_vector(m_source, AL_VELOCITY, disabled ? Vector{} : m_3d.velocity);
        set_vector(m_source, AL_DIRECTION, m_3d.cone_orientation);
        alSourcef(m_source, AL_REFERENCE_DISTANCE, m_3d.min_distance);
        alSourcef(m_source, AL_MAX_DISTANCE, std::max(m_3d.min_distance, m_3d.max_distance));
        alSourcef(m_source, AL_ROLLOFF_FACTOR, disabled ? 0.0f : m_output->listener().rolloff_factor);
        alSourcef(m_source, AL_CONE_INNER_ANGLE, static_cast<float>(m_3d.cone_inside));
        alSourcef(m_source, AL_CONE_OUTER_ANGLE, static_cast<float>(m_3d.cone_outside));
        alSourcef(m_source, AL_CONE_OUTER_GAIN, volume_to_gain(m_3d.cone_outside_volume));
        apply_gain();
    }

    std::shared_ptr<AlOutput> m_output;
    VoiceSetup m_setup;
    DWORD m_size;
    DWORD m_block;
    DWORD m_piece_bytes = 0;
    ALuint m_source = 0;  // from the output's pool while playing, 0 otherwise
    std::deque<Piece> m_queue;
    std::vector<ALuint> m_free;
    std::vector<float> m_stereo;
    DWORD m_head = 0;  // store offset of the first queued byte: the play cursor when nothing is queued
    DWORD m_feed = 0;  // store offset of the next piece to queue
    bool m_playing = false;
    bool m_looping = false;
    bool m_feed_done = false;  // a buffer that does not loop has queued its last byte
    float m_gain = 1.0f;
    float m_pitch = 1.0f;
    ChannelGains m_channels;
    Buffer3DState m_3d;
};

std::shared_ptr<AlOutput> AlOutput::open_device(const char* name) {
    std::lock_guard lock(openal_mutex());
    ALCdevice* device = alcOpenDevice(name);
    if (device == nullptr)
        return nullptr;
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    std::shared_ptr<AlOutput> output(new AlOutput(device, context, false));
    output->m_pump = std::thread([raw = output.get()] { raw->run_pump(); });
    return output;
}

std::shared_ptr<AlOutput> AlOutput::open_loopback(DWORD frequency) {
    std::lock_guard lock(openal_mutex());
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (open == nullptr)
        return nullptr;
    ALCdevice* device = open(nullptr);
    if (device == nullptr)
        return nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 static_cast<ALCint>(frequency),
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    std::shared_ptr<AlOutput> output(new AlOutput(device, context, true));
    output->m_render_samples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    return output->m_render_samples ? output : nullptr;
}

AlOutput::AlOutput(ALCdevice* device, ALCcontext* context, bool loopback)
    : m_device(device), m_context(context), m_loopback(loopback) {
    alcMakeContextCurrent(m_context);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);  // DirectSound's law
}

AlOutput::~AlOutput() {
    m_quit = true;
    if (m_pump.joinable())
        m_pump.join();
    std::lock_guard lock(openal_mutex());
    // Every voice has gone (each holds the output), so every source is back in the pool.
    alcMakeContextCurrent(m_context);
    if (!m_free_sources.empty())
        alDeleteSources(static_cast<ALsizei>(m_free_sources.size()), m_free_sources.data());
    al_ok();  // the context goes next and takes whatever a failed delete kept
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

std::unique_ptr<Voice> AlOutput::create_voice(const VoiceSetup& setup) {
    return std::make_unique<AlVoice>(shared_from_this(), setup);
}

void AlOutput::set_listener(const ListenerState& listener) {
    OpenAlLock lock(m_context);
    m_listener = listener;
    alListener3f(AL_POSITION, listener.position.x, listener.position.y, -listener.position.z);
    alListener3f(AL_VELOCITY, listener.velocity.x, listener.velocity.y, -listener.velocity.z);
    const ALfloat orientation[] = {listener.front.x, listener.front.y, -listener.front.z,
                                   listener.top.x,   listener.top.y,   -listener.top.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alSpeedOfSound(343.3f / listener.distance_factor);  // DirectSound's factor is metres per unit
    alDopplerFactor(listener.doppler_factor);
    for (AlVoice* voice : m_voices)
        voice->on_listener_changed();
}

std::vector<float> AlOutput::render(DWORD frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    OpenAlLock lock(m_context);
    for (DWORD done = 0; done < frames;) {
        const DWORD slice = std::min(k_render_slice, frames - done);
        pump_all();
        m_render_samples(m_device, samples.data() + static_cast<std::size_t>(done) * 2,
                         static_cast<ALCsizei>(slice));
        done += slice;
    }
    pump_all();
    return samples;
}

void AlOutput::attach(AlVoice* voice) {
    m_voices.insert(voice);
}
void AlOutput::detach(AlVoice* voice) {
    m_voices.erase(voice);
}

ALuint AlOutput::acquire_source() {
    if (!m_free_sources.empty()) {
        const ALuint source = m_free_sources.back();
        m_free_sources.pop_back();
        return source;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    return al_ok() ? source : 0;
}

void AlOutput::release_source(ALuint source) {
    m_free_sources.push_back(source);
}

void AlOutput::pump_all() {
    for (AlVoice* voice : m_voices)
        voice->pump();
}

void AlOutput::run_pump() {
    while (!m_quit) {
        {
            OpenAlLock lock(m_context);
            pump_all();
        }
        std::this_thread::sleep_for(k_pump_period);
    }
}

std::shared_ptr<Output> open_openal_output(const char* device_name) {
    return AlOutput::open_device(device_name);
}

}  // namespace platform::direct_sound::detail
