/*
 * Implements the DirectSound interfaces on top of an abstract output. DirectSoundCreate8 opens the
 * output and wraps it in a DeviceCore, which the device and its buffers share. Each secondary
 * buffer owns a voice and shares a sample store with its duplicates; its setters keep the setting
 * for the getters and pass a converted value to the voice. Primary buffers hold no sound and edit
 * the one listener in the core. Device and buffer methods log the call before they check
 * arguments, so a failure queued by a test wins over those checks and leaves the object unchanged.
 */
#include "platform/direct_sound/DirectSound.h"

#include "platform/direct_sound/Output.h"

#include <algorithm>

#include <atomic>
#include <cmath>
#include <new>
#include <sstream>

namespace platform::direct_sound {

// Volume is in hundredths of a decibel, so the gain is 10^(volume / 2000): -2000 gives 0.1 and
// -600 about 0.5. DSBVOLUME_MIN and below are full silence instead of the tiny gain the formula
// would give, and values above 0 are cut to 0, so nothing is amplified.
float volume_to_gain(LONG volume) {
    if (volume <= DSBVOLUME_MIN)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, std::min<LONG>(volume, 0) / 2000.0));
}

// Panning only attenuates the far side: a pan of 1000 passes -1000 to volume_to_gain and sets left
// to about 0.32, with right untouched. At centre both gains keep their defaults.
ChannelGains pan_to_gains(LONG pan) {
    ChannelGains gains;
    if (pan > 0)
        gains.left = volume_to_gain(-pan);
    else if (pan < 0)
        gains.right = volume_to_gain(pan);
    return gains;
}

// Inverse distance law. With min 1, max 100 and rolloff 1, distance 4 gives 1 / (1 + 3) = 0.25;
// anything nearer than min gives 1, and beyond max the gain stays at its value for max, 0.01. A
// rolloff of 0 gives 1 at every distance.
float distance_gain(float distance, float min_distance, float max_distance, float rolloff_factor) {
    // std::clamp needs its upper bound at or above the lower one, and the two distances are set
    // separately, so max is raised to min when it is smaller.
    const float clamped = std::clamp(distance, min_distance, std::max(min_distance, max_distance));
    const float denominator = min_distance + rolloff_factor * (clamped - min_distance);
    return denominator > 0.0f ? min_distance / denominator : 1.0f;
}

namespace detail {

// Only in normal mode is the position in world space, so that the listener's must be subtracted; a
// head-relative position is already an offset from the listener.
float listener_distance(const ListenerState& listener, const Buffer3DState& buffer) {
    Vector offset = buffer.position;
    if (buffer.mode == DS3DMODE_NORMAL) {
        offset.x -= listener.position.x;
        offset.y -= listener.position.y;
        offset.z -= listener.position.z;
    }
    return std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
}

// The mute test is strictly greater, so a buffer exactly at its maximum distance is still heard.
// Without the mute flag the gain levels off there instead of dropping to 0. A disabled buffer
// skips distance and mute alike.
float placement_gain(const ListenerState& listener, const Buffer3DState& buffer, bool mute_at_max_distance) {
    if (buffer.mode == DS3DMODE_DISABLE)
        return 1.0f;
    const float distance = listener_distance(listener, buffer);
    if (mute_at_max_distance && distance > buffer.max_distance)
        return 0.0f;
    return distance_gain(distance, buffer.min_distance, buffer.max_distance, listener.rolloff_factor);
}

// Records the call even when it is about to fail. A queued failure is matched by method name
// alone, whichever object makes the call, and is removed once used; two failures queued for one
// method hit two successive calls in the order they were queued.
HRESULT CallLog::enter(const std::string& object, const char* method, const std::string& arguments) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back((object.empty() ? std::string() : object + ".") + method + "(" + arguments + ")");
    const auto failure = std::find_if(m_failures.begin(), m_failures.end(),
                                      [&](const auto& entry) { return entry.first == method; });
    if (failure == m_failures.end())
        return DS_OK;
    const HRESULT result = failure->second;
    m_failures.erase(failure);
    return result;
}

void CallLog::fail_next(const std::string& method, HRESULT result) {
    std::lock_guard lock(m_mutex);
    m_failures.emplace_back(method, result);
}

std::vector<std::string> CallLog::calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

// Forgets the calls only: queued failures and the buffer counter stay, so names are not reused
// after a clear.
void CallLog::clear() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

std::string CallLog::next_buffer_name() {
    std::lock_guard lock(m_mutex);
    return "buffer" + std::to_string(++m_buffers);
}

}  // namespace detail

namespace {

using detail::Buffer3DState;
using detail::ListenerState;

std::string hex(DWORD value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

template <class... Values>
std::string describe(const Values&... values) {
    std::ostringstream text;
    const char* separator = "";
    ((text << separator << values, separator = ", "), ...);
    return text.str();
}

bool valid_apply(DWORD apply) {
    return apply == DS3D_IMMEDIATE || apply == DS3D_DEFERRED;
}

// What the device and every buffer it made share; buffers keep it alive past the device.
struct DeviceCore {
    std::shared_ptr<detail::Output> output;
    std::shared_ptr<detail::CallLog> log;
    // 0 until SetCooperativeLevel succeeds, and Play refuses to start while it is 0. Atomic
    // because buffers read it under their own locks, not a shared one.
    std::atomic<DWORD> level{0};
    // Held from the change to listener until the output has received it, so concurrent setters
    // cannot deliver an older state last.
    std::mutex listener_mutex;
    ListenerState listener;

    HRESULT enter(const std::string& object, const char* method, const std::string& arguments) {
        return log ? log->enter(object, method, arguments) : DS_OK;
    }
};

// Counted references, as every object hands out; the last Release deletes the object.
template <class Self>
class Counted {
public:
protected:
    ULONG add_reference() { return ++m_references; }
    ULONG release_reference() {
        // The new count is kept in a local because the object may be gone by the time it is
        // returned.
        const ULONG left = --m_references;
        if (left == 0)
            delete static_cast<Self*>(this);
        return left;
    }
    // Answers QueryInterface with `found`, the interface asked for or null when the object has none.
    HRESULT answer_query(void** object, void* found) {
        if (object == nullptr)
            return DSERR_INVALIDPARAM;
        *object = found;
        if (found == nullptr)
            return DSERR_NOINTERFACE;
        add_reference();
        return DS_OK;
    }

private:
    // Starts at 1: the reference that the creating call hands to its caller.
    std::atomic<ULONG> m_references{1};
};

// One playable sound, seen through its buffer interface and, if created with DSBCAPS_CTRL3D, a 3D
// interface; both share one reference count. m_mutex covers the settings and serialises this
// buffer's calls to its voice. The getters answer from the settings kept here, while the voice
// gets gains instead of volume and pan, and a ratio instead of a frequency.
class SecondaryBuffer final : public IDirectSoundBuffer,
                              public IDirectSound3DBuffer,
                              private Counted<SecondaryBuffer> {
public:
    SecondaryBuffer(std::shared_ptr<DeviceCore> core, DWORD flags, std::shared_ptr<detail::SampleStore> store)
        : m_core(std::move(core)),
          m_flags(flags),
          m_store(std::move(store)),
          m_frequency(m_store->format.nSamplesPerSec) {
        if (m_core->log)
            m_name = m_core->log->next_buffer_name();
        m_voice = m_core->output->create_voice(
            {m_name, m_store, (m_flags & DSBCAPS_CTRL3D) != 0, (m_flags & DSBCAPS_MUTE3DATMAXDISTANCE) != 0});
    }

    // Copies what a duplicate inherits: volume, pan, frequency and the 3D settings.
    void inherit(const SecondaryBuffer& original) {
        // Only the original is locked, since no other code has a pointer to the duplicate yet. The
        // new voice knows none of these settings, so each value is also pushed to it. Play state
        // and cursor are not copied.
        std::lock_guard lock(original.m_mutex);
        m_volume = original.m_volume;
        m_pan = original.m_pan;
        m_frequency = original.m_frequency;
        m_3d = original.m_3d;
        m_voice->set_gain(volume_to_gain(m_volume));
        m_voice->set_channel_gains(pan_to_gains(m_pan));
        m_voice->set_pitch(pitch());
        if (m_flags & DSBCAPS_CTRL3D)
            m_voice->set_3d(m_3d);
    }

    DWORD flags() const { return m_flags; }
    const std::shared_ptr<detail::SampleStore>& store() const { return m_store; }
    const std::string& name() const { return m_name; }

    ULONG AddRef() override { return add_reference(); }
    ULONG Release() override { return release_reference(); }
    // The casts matter: each interface is a separate base with its own address inside the object,
    // and a void pointer to the wrong one would call through the wrong function table.
    HRESULT QueryInterface(const IID& iid, void** object) override {
        void* found = nullptr;
        if (iid == IID_IDirectSoundBuffer)
            found = static_cast<IDirectSoundBuffer*>(this);
        else if (iid == IID_IDirectSound3DBuffer && (m_flags & DSBCAPS_CTRL3D))
            found = static_cast<IDirectSound3DBuffer*>(this);
        return answer_query(object, found);
    }

    HRESULT GetCurrentPosition(DWORD* play_cursor, DWORD* write_cursor) override {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter("GetCurrentPosition", ""); FAILED(result))
            return result;
        if (play_cursor == nullptr && write_cursor == nullptr)
            return DSERR_INVALIDPARAM;
        DWORD play = 0;
        DWORD write = 0;
        m_voice->cursors(play, write);
        if (play_cursor)
            *play_cursor = play;
        if (write_cursor)
            *write_cursor = write;
        return DS_OK;
    }

    HRESULT GetStatus(DWORD* status) override {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter("GetStatus", ""); FAILED(result))
            return result;
        if (status == nullptr)
            return DSERR_INVALIDPARAM;
        *status = 0;
        // Looping is reported only together with playing: a stopped buffer reads 0 even if it last
        // played in a loop.
        if (m_voice->is_playing())
            *status = DSBSTATUS_PLAYING | (m_voice->is_looping() ? DSBSTATUS_LOOPING : 0);
        return DS_OK;
    }

    HRESULT GetVolume(LONG* volume) override {
        return get_control(DSBCAPS_CTRLVOLUME, "GetVolume", volume, [&] { return m_volume; });
    }
    HRESULT GetPan(LONG* pan) override {
        return get_control(DSBCAPS_CTRLPAN, "GetPan", pan, [&] { return m_pan; });
    }
    HRESULT GetFrequency(DWORD* frequency) override {
        return get_control(DSBCAPS_CTRLFREQUENCY, "GetFrequency", frequency, [&] { return m_frequency; });
    }

    // A null format with a non-null written asks for the size only. No lock is taken because the
    // store's format is filled in before the buffer exists and these methods do not change it.
    HRESULT GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) override {
        if (HRESULT result = enter("GetFormat", describe(size)); FAILED(result))
            return result;
        if (written)
            *written = sizeof(WAVEFORMATEX);
        if (format == nullptr)
            return written ? DS_OK : DSERR_INVALIDPARAM;
        if (size < sizeof(WAVEFORMATEX))
            return DSERR_INVALIDPARAM;
        *format = m_store->format;
        return DS_OK;
    }

    // Hands out pointers into the circular store. In a store of 1000 bytes, offset 900 and 300
    // bytes give part1 = 100 bytes at 900 and part2 = 200 bytes at 0. A request that does not wrap
    // sets part2 to null and bytes2 to 0. A caller that passes no part2 gets just the run up to
    // the end and learns its length from bytes1.
    HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                 DWORD flags) override {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter("Lock", describe(offset, bytes, hex(flags))); FAILED(result))
            return result;
        if (part1 == nullptr || bytes1 == nullptr || (part2 != nullptr && bytes2 == nullptr))
            return DSERR_INVALIDPARAM;
        const DWORD size = static_cast<DWORD>(m_store->bytes.size());
        // DSBLOCK_ENTIREBUFFER replaces the length but keeps the offset, so the whole buffer may
        // still come back in two parts.
        if (flags & DSBLOCK_ENTIREBUFFER)
            bytes = size;
        // The write cursor replaces the caller's offset before the range check, so an offset that
        // is ignored anyway cannot fail the call.
        if (flags & DSBLOCK_FROMWRITECURSOR) {
            DWORD play = 0;
            m_voice->cursors(play, offset);
        }
        // With offset below size the subtraction that follows stays positive, and with bytes no
        // larger than size the second part cannot run into the first.
        if (offset >= size || bytes == 0 || bytes > size)
            return DSERR_INVALIDPARAM;
        const DWORD first = std::min(bytes, size - offset);
        *part1 = m_store->bytes.data() + offset;
        *bytes1 = first;
        if (part2 != nullptr) {
            *part2 = bytes > first ? m_store->bytes.data() : nullptr;
            *bytes2 = bytes - first;
        }
        return DS_OK;
    }

    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter("Play", describe(reserved, priority, hex(flags))); FAILED(result))
            return result;
        if (reserved != 0 || (priority != 0 && !(m_flags & DSBCAPS_LOCDEFER)))
            return DSERR_INVALIDPARAM;
        if (m_core->level == 0)
            return DSERR_PRIOLEVELNEEDED;
        return m_voice->play((flags & DSBPLAY_LOOPING) != 0);
    }

    HRESULT SetCurrentPosition(DWORD position) override {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter("SetCurrentPosition", describe(position)); FAILED(result))
            return result;
        if (position >= m_store->bytes.size())
            return DSERR_INVALIDPARAM;
        // Rounded down to a whole frame, so playback cannot start in the middle of a sample: with
        // 4-byte frames 1003 becomes 1000.
        m_voice->set_position(position - position % m_store->format.nBlockAlign);
        return DS_OK;
    }

    // Out-of-range volumes are refused, not clamped. The range is evaluated here but reported by
    // set_control only after the log and the control flag, so a buffer without DSBCAPS_CTRLVOLUME
    // answers DSERR_CONTROLUNAVAIL whatever the value.
    HRESULT SetVolume(LONG volume) override {
        return set_control(DSBCAPS_CTRLVOLUME, "SetVolume", volume,
                           volume >= DSBVOLUME_MIN && volume <= DSBVOLUME_MAX, [&] {
                               m_volume = volume;
                               m_voice->set_gain(volume_to_gain(volume));
                           });
    }

    HRESULT SetPan(LONG pan) override {
        return set_control(DSBCAPS_CTRLPAN, "SetPan", pan, pan >= DSBPAN_LEFT && pan <= DSBPAN_RIGHT, [&] {
            m_pan = pan;
            m_voice->set_channel_gains(pan_to_gains(pan));
        });
    }

    HRESULT SetFrequency(DWORD frequency) override {
        // DSBFREQUENCY_ORIGINAL stands for the format's own rate and is resolved before the range
        // check, which it would fail as it is. GetFrequency then returns the resolved rate, while
        // the log keeps the value the caller passed.
        const DWORD wanted = frequency == DSBFREQUENCY_ORIGINAL ? m_store->format.nSamplesPerSec : frequency;
        return set_control(DSBCAPS_CTRLFREQUENCY, "SetFrequency", frequency,
                           wanted >= DSBFREQUENCY_MIN && wanted <= DSBFREQUENCY_MAX, [&] {
                               m_frequency = wanted;
                               m_voice->set_pitch(pitch());
                           });
    }

    HRESULT Stop() override {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter("Stop", ""); FAILED(result))
            return result;
        m_voice->stop();
        return DS_OK;
    }

    // The log gets only the byte counts, since addresses differ between runs and could not be
    // compared in a test.
    HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) override {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter("Unlock", describe(bytes1, bytes2)); FAILED(result))
            return result;
        if (!inside_store(part1, bytes1) || (part2 != nullptr && !inside_store(part2, bytes2)))
            return DSERR_INVALIDPARAM;
        // The output reads the samples straight from the store, so written bytes need no upload.
        return DS_OK;
    }

    HRESULT SetConeAngles(DWORD inside_degrees, DWORD outside_degrees, DWORD apply) override {
        return set_3d("SetConeAngles", describe(inside_degrees, outside_degrees, apply),
                      inside_degrees <= outside_degrees && outside_degrees <= 360 && valid_apply(apply),
                      [&](Buffer3DState& state) {
                          state.cone_inside = inside_degrees;
                          state.cone_outside = outside_degrees;
                      });
    }
    HRESULT SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override {
        return set_3d("SetConeOrientation", describe(x, y, z, apply), valid_apply(apply),
                      [&](Buffer3DState& state) {
                          state.cone_orientation = {x, y, z};
                      });
    }
    HRESULT SetConeOutsideVolume(LONG volume, DWORD apply) override {
        return set_3d("SetConeOutsideVolume", describe(volume, apply),
                      volume >= DSBVOLUME_MIN && volume <= DSBVOLUME_MAX && valid_apply(apply),
                      [&](Buffer3DState& state) { state.cone_outside_volume = volume; });
    }
    // The two distances are not checked against each other, so either can be set first;
    // distance_gain copes with a max below min.
    HRESULT SetMaxDistance(D3DVALUE distance, DWORD apply) override {
        return set_3d("SetMaxDistance", describe(distance, apply), distance > 0.0f && valid_apply(apply),
                      [&](Buffer3DState& state) { state.max_distance = distance; });
    }
    HRESULT SetMinDistance(D3DVALUE distance, DWORD apply) override {
        return set_3d("SetMinDistance", describe(distance, apply), distance > 0.0f && valid_apply(apply),
                      [&](Buffer3DState& state) { state.min_distance = distance; });
    }
    HRESULT SetMode(DWORD mode, DWORD apply) override {
        return set_3d("SetMode", describe(mode, apply), mode <= DS3DMODE_DISABLE && valid_apply(apply),
                      [&](Buffer3DState& state) { state.mode = mode; });
    }
    HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override {
        return set_3d("SetPosition", describe(x, y, z, apply), valid_apply(apply), [&](Buffer3DState& state) {
            state.position = {x, y, z};
        });
    }
    HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override {
        return set_3d("SetVelocity", describe(x, y, z, apply), valid_apply(apply), [&](Buffer3DState& state) {
            state.velocity = {x, y, z};
        });
    }
    HRESULT GetMinDistance(D3DVALUE* distance) override {
        return get_control(DSBCAPS_CTRL3D, "GetMinDistance", distance, [&] { return m_3d.min_distance; });
    }
    HRESULT GetMaxDistance(D3DVALUE* distance) override {
        return get_control(DSBCAPS_CTRL3D, "GetMaxDistance", distance, [&] { return m_3d.max_distance; });
    }

private:
    friend class Counted<SecondaryBuffer>;
    ~SecondaryBuffer() override = default;

    HRESULT enter(const char* method, const std::string& arguments) {
        return m_core->enter(m_name, method, arguments);
    }

    // Shared path of the getters that depend on a creation flag: log, flag, pointer, then value.
    // The value comes through a callable so that the member is read under the lock, not while the
    // arguments are evaluated.
    template <class Value, class Read>
    HRESULT get_control(DWORD control, const char* method, Value* value, Read read) {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter(method, ""); FAILED(result))
            return result;
        if (!(m_flags & control))
            return DSERR_CONTROLUNAVAIL;
        if (value == nullptr)
            return DSERR_INVALIDPARAM;
        *value = read();
        return DS_OK;
    }

    // Works like get_control, but change runs last and under the lock, so a refused call touches
    // neither the stored setting nor the voice.
    template <class Value, class Change>
    HRESULT set_control(DWORD control, const char* method, Value value, bool valid, Change change) {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter(method, describe(value)); FAILED(result))
            return result;
        if (!(m_flags & control))
            return DSERR_CONTROLUNAVAIL;
        if (!valid)
            return DSERR_INVALIDPARAM;
        change();
        return DS_OK;
    }

    // Needs no check of DSBCAPS_CTRL3D because QueryInterface gives out the 3D interface only with
    // that flag. The whole 3D state goes to the voice after each change, not just the changed
    // field.
    template <class Change>
    HRESULT set_3d(const char* method, const std::string& arguments, bool valid, Change change) {
        std::lock_guard lock(m_mutex);
        if (HRESULT result = enter(method, arguments); FAILED(result))
            return result;
        if (!valid)
            return DSERR_INVALIDPARAM;
        change(m_3d);
        m_voice->set_3d(m_3d);
        return DS_OK;
    }

    // Compares against size minus bytes instead of adding bytes to the pointer, so a huge count
    // cannot overflow. In a store of 1000 bytes, a run of 200 may start at 800 at the latest.
    bool inside_store(const void* part, DWORD bytes) const {
        const auto* begin = m_store->bytes.data();
        const auto* pointer = static_cast<const uint8_t*>(part);
        return pointer >= begin && bytes <= m_store->bytes.size() &&
               static_cast<std::size_t>(pointer - begin) <= m_store->bytes.size() - bytes;
    }

    // Ratio to the format's own rate: 44100 on a 22050 Hz format is 2, twice as fast and an octave
    // higher.
    float pitch() const { return static_cast<float>(m_frequency) / m_store->format.nSamplesPerSec; }

    std::shared_ptr<DeviceCore> m_core;
    std::string m_name;
    DWORD m_flags;
    // Must stay declared before m_frequency, whose initialiser reads the format from it.
    std::shared_ptr<detail::SampleStore> m_store;
    // Declared after m_core, so it is destroyed first, while the core and its output still exist.
    std::unique_ptr<detail::Voice> m_voice;
    mutable std::mutex m_mutex;
    LONG m_volume = DSBVOLUME_MAX;
    LONG m_pan = DSBPAN_CENTER;
    DWORD m_frequency;
    Buffer3DState m_3d;
};

// The device's output. Only its 3D listener does anything; it plays whenever buffers play.
class PrimaryBuffer final : public IDirectSoundBuffer,
                            public IDirectSound3DListener,
                            private Counted<PrimaryBuffer> {
public:
    // Takes no voice and no name. Several primary buffers can exist, one per CreateSoundBuffer
    // call, but they all edit the listener in the shared core.
    PrimaryBuffer(std::shared_ptr<DeviceCore> core, DWORD flags) : m_core(std::move(core)), m_flags(flags) {}

    ULONG AddRef() override { return add_reference(); }
    ULONG Release() override { return release_reference(); }
    HRESULT QueryInterface(const IID& iid, void** object) override {
        void* found = nullptr;
        if (iid == IID_IDirectSoundBuffer)
            found = static_cast<IDirectSoundBuffer*>(this);
        else if (iid == IID_IDirectSound3DListener && (m_flags & DSBCAPS_CTRL3D))
            found = static_cast<IDirectSound3DListener*>(this);
        return answer_query(object, found);
    }

    HRESULT GetCurrentPosition(DWORD*, DWORD*) override { return refuse("GetCurrentPosition"); }
    HRESULT GetStatus(DWORD* status) override {
        if (HRESULT result = enter("GetStatus", ""); FAILED(result))
            return result;
        if (status == nullptr)
            return DSERR_INVALIDPARAM;
        *status = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;
        return DS_OK;
    }
    HRESULT GetVolume(LONG*) override { return refuse("GetVolume"); }
    HRESULT GetPan(LONG*) override { return refuse("GetPan"); }
    HRESULT GetFrequency(DWORD*) override { return refuse("GetFrequency"); }
    HRESULT GetFormat(WAVEFORMATEX*, DWORD, DWORD*) override { return refuse("GetFormat"); }
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override { return refuse("Lock"); }
    HRESULT Play(DWORD, DWORD, DWORD) override { return enter("Play", ""); }
    HRESULT SetCurrentPosition(DWORD) override { return refuse("SetCurrentPosition"); }
    HRESULT SetVolume(LONG) override { return refuse("SetVolume"); }
    HRESULT SetPan(LONG) override { return refuse("SetPan"); }
    HRESULT SetFrequency(DWORD) override { return refuse("SetFrequency"); }
    HRESULT Stop() override { return enter("Stop", ""); }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override { return refuse("Unlock"); }

    HRESULT SetDistanceFactor(D3DVALUE meters_per_unit, DWORD apply) override {
        return set_listener("SetDistanceFactor", describe(meters_per_unit, apply),
                            meters_per_unit > 0.0f && valid_apply(apply),
                            [&](ListenerState& state) { state.distance_factor = meters_per_unit; });
    }
    HRESULT SetDopplerFactor(D3DVALUE factor, DWORD apply) override {
        return set_listener("SetDopplerFactor", describe(factor, apply),
                            factor >= 0.0f && factor <= DS3D_MAXDOPPLERFACTOR && valid_apply(apply),
                            [&](ListenerState& state) { state.doppler_factor = factor; });
    }
    HRESULT SetOrientation(D3DVALUE front_x, D3DVALUE front_y, D3DVALUE front_z, D3DVALUE top_x,
                           D3DVALUE top_y, D3DVALUE top_z, DWORD apply) override {
        return set_listener("SetOrientation", describe(front_x, front_y, front_z, top_x, top_y, top_z, apply),
                            valid_apply(apply), [&](ListenerState& state) {
                                state.front = {front_x, front_y, front_z};
                                state.top = {top_x, top_y, top_z};
                            });
    }
    HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override {
        return set_listener("SetPosition", describe(x, y, z, apply), valid_apply(apply),
                            [&](ListenerState& state) {
                                state.position = {x, y, z};
                            });
    }
    HRESULT SetRolloffFactor(D3DVALUE factor, DWORD apply) override {
        return set_listener("SetRolloffFactor", describe(factor, apply),
                            factor >= 0.0f && factor <= DS3D_MAXROLLOFFFACTOR && valid_apply(apply),
                            [&](ListenerState& state) { state.rolloff_factor = factor; });
    }
    HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override {
        return set_listener("SetVelocity", describe(x, y, z, apply), valid_apply(apply),
                            [&](ListenerState& state) {
                                state.velocity = {x, y, z};
                            });
    }
    HRESULT CommitDeferredSettings() override { return enter("CommitDeferredSettings", ""); }

private:
    friend class Counted<PrimaryBuffer>;
    ~PrimaryBuffer() override = default;

    HRESULT enter(const char* method, const std::string& arguments) {
        return m_core->enter("primary", method, arguments);
    }
    // For methods the primary buffer does not support. The call is still logged, and a failure
    // queued for it takes precedence over DSERR_INVALIDCALL.
    HRESULT refuse(const char* method) {
        const HRESULT result = enter(method, "");
        return FAILED(result) ? result : DSERR_INVALIDCALL;
    }

    // Counterpart of set_3d for the listener. The lock is the core's, not the buffer's, since two
    // primary buffers may edit the same state.
    template <class Change>
    HRESULT set_listener(const char* method, const std::string& arguments, bool valid, Change change) {
        if (HRESULT result = enter(method, arguments); FAILED(result))
            return result;
        if (!valid)
            return DSERR_INVALIDPARAM;
        std::lock_guard lock(m_core->listener_mutex);
        change(m_core->listener);
        m_core->output->set_listener(m_core->listener);
        return DS_OK;
    }

    std::shared_ptr<DeviceCore> m_core;
    DWORD m_flags;
};

// Accepts 8-bit or 16-bit PCM, mono or stereo. nBlockAlign must agree with the other fields, for
// 16-bit stereo 2 * 16 / 8 = 4, because sizes and positions are later divided by it; a format that
// passes therefore never has 0 there.
HRESULT check_format(const WAVEFORMATEX* format) {
    if (format == nullptr)
        return DSERR_INVALIDPARAM;
    const bool valid =
        format->wFormatTag == WAVE_FORMAT_PCM && (format->nChannels == 1 || format->nChannels == 2) &&
        (format->wBitsPerSample == 8 || format->wBitsPerSample == 16) &&
        format->nBlockAlign == format->nChannels * format->wBitsPerSample / 8 &&
        format->nSamplesPerSec >= DSBFREQUENCY_MIN && format->nSamplesPerSec <= DSBFREQUENCY_MAX;
    return valid ? DS_OK : DSERR_BADFORMAT;
}

class Device final : public IDirectSound8, private Counted<Device> {
public:
    explicit Device(std::shared_ptr<DeviceCore> core) : m_core(std::move(core)) {}

    ULONG AddRef() override { return add_reference(); }
    ULONG Release() override { return release_reference(); }
    HRESULT QueryInterface(const IID& iid, void** object) override {
        return answer_query(object, iid == IID_IDirectSound8 ? static_cast<IDirectSound8*>(this) : nullptr);
    }

    HRESULT SetCooperativeLevel(HWND, DWORD level) override {
        if (HRESULT result = m_core->enter("device", "SetCooperativeLevel", describe(level)); FAILED(result))
            return result;
        if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY)
            return DSERR_INVALIDPARAM;
        m_core->level = level;
        return DS_OK;
    }

    // The out pointer is cleared as soon as it is known to be valid, so every later failure leaves
    // null in it. A primary buffer returns early, before the format and size checks, which apply
    // to secondary buffers only.
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer,
                              IUnknown* outer) override {
        const std::string arguments =
            description ? describe(hex(description->dwFlags), description->dwBufferBytes) : std::string();
        if (HRESULT result = m_core->enter("device", "CreateSoundBuffer", arguments); FAILED(result))
            return result;
        if (buffer == nullptr)
            return DSERR_INVALIDPARAM;
        *buffer = nullptr;
        if (description == nullptr || description->dwSize != k_buffer_description_size || outer != nullptr)
            return DSERR_INVALIDPARAM;
        const DWORD flags = description->dwFlags;
        if ((flags & DSBCAPS_LOCHARDWARE) && (flags & DSBCAPS_LOCSOFTWARE))
            return DSERR_INVALIDPARAM;
        if (flags & DSBCAPS_PRIMARYBUFFER) {
            if (description->dwBufferBytes != 0 || description->lpwfxFormat != nullptr)
                return DSERR_INVALIDPARAM;
            *buffer = new PrimaryBuffer(m_core, flags);
            return DS_OK;
        }
        if (HRESULT result = check_format(description->lpwfxFormat); FAILED(result))
            return result;
        const WAVEFORMATEX& format = *description->lpwfxFormat;
        // Drops a trailing partial frame: 1001 bytes of 4-byte frames become 1000. check_format
        // has already ruled out a block size of 0. The limits below apply to the size asked for,
        // not the rounded one.
        const DWORD bytes = description->dwBufferBytes - description->dwBufferBytes % format.nBlockAlign;
        if (description->dwBufferBytes < DSBSIZE_MIN || description->dwBufferBytes > DSBSIZE_MAX ||
            bytes == 0)
            return DSERR_INVALIDPARAM;
        // As on Windows: 3D placement needs mono samples and replaces pan.
        if ((flags & DSBCAPS_CTRL3D) && (format.nChannels != 1 || (flags & DSBCAPS_CTRLPAN)))
            return DSERR_INVALIDPARAM;
        try {
            auto store = std::make_shared<detail::SampleStore>();
            store->format = format;
            store->format.cbSize = 0;
            // A new buffer is silent: 8-bit PCM is unsigned with its midpoint at 0x80, 16-bit is
            // signed around 0.
            store->bytes.assign(bytes, format.wBitsPerSample == 8 ? 0x80 : 0x00);
            *buffer = new SecondaryBuffer(m_core, flags, std::move(store));
        } catch (const std::bad_alloc&) {
            return DSERR_OUTOFMEMORY;
        }
        return DS_OK;
    }

    HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) override {
        // The cast yields null both for a null original and for one that is not a secondary
        // buffer. The two are told apart below: DSERR_INVALIDPARAM for the first,
        // DSERR_INVALIDCALL for the second.
        auto* source = dynamic_cast<SecondaryBuffer*>(original);
        const std::string arguments = source ? source->name() : std::string();
        if (HRESULT result = m_core->enter("device", "DuplicateSoundBuffer", arguments); FAILED(result))
            return result;
        if (duplicate == nullptr || original == nullptr)
            return DSERR_INVALIDPARAM;
        *duplicate = nullptr;
        if (source == nullptr)
            return DSERR_INVALIDCALL;  // the primary buffer cannot be duplicated
        // The duplicate gets the same store, not a copy, so bytes written through either buffer
        // are heard in both. Its voice, cursor and settings are its own from then on.
        auto* copy = new SecondaryBuffer(m_core, source->flags(), source->store());
        copy->inherit(*source);
        *duplicate = copy;
        return DS_OK;
    }

private:
    friend class Counted<Device>;
    ~Device() override = default;

    std::shared_ptr<DeviceCore> m_core;
};

}  // namespace

HRESULT DirectSoundCreate8(const GUID* device, IDirectSound8** direct_sound, IUnknown* outer) {
    if (direct_sound == nullptr)
        return DSERR_INVALIDPARAM;
    *direct_sound = nullptr;
    if (outer != nullptr)
        return DSERR_INVALIDPARAM;
    // Only the default device can be asked for, by null or GUID_NULL. Which output that means is
    // up to open_output.
    if (device != nullptr && !(*device == GUID_NULL))
        return DSERR_NODRIVER;
    detail::OutputChoice choice = detail::open_output();
    // The log arrives together with the output, so a queued DirectSoundCreate8 failure acts after
    // opening; returning here drops this call's hold on the output.
    if (choice.log) {
        if (HRESULT result = choice.log->enter("", "DirectSoundCreate8", ""); FAILED(result))
            return result;
    }
    if (!choice.output)
        return DSERR_NODRIVER;
    auto core = std::make_shared<DeviceCore>();
    core->output = std::move(choice.output);
    core->log = std::move(choice.log);
    // Gives the output the default listener before any buffer can play. Devices of one
    // RecordingBackend share an output, so this also resets the listener an earlier device left
    // there.
    core->output->set_listener(core->listener);
    *direct_sound = new Device(std::move(core));
    return DS_OK;
}

}  // namespace platform::direct_sound
