#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/BaseResource.h"

#include <atomic>
#include <istream>
#include <memory>

namespace orv::sound_system {

class BaseSoundDevice;

// A sound resource that plays without position: effects, music, voice. Loaded whole (static) or
// streamed; a streamed sound is kept playing by calling update_stream well within each 0.75 s.
class BaseSound2D : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    explicit BaseSound2D(BaseSoundDevice* device) : m_device(device) {}

    // Every 2D sound class answers the id of BaseSound2D.
    int32_t type_id() const override { return static_type_id(); }

    using BaseResource::load;
    // Loads the sound from `stream`, which it keeps (streamed sounds read it while they live).
    void load(std::shared_ptr<std::istream> stream, bool streamed);
    // Starts (or resumes) the sound; streamed sounds always loop in the device.
    void play(bool looped);

    // Stops and rewinds; a streamed sound is loaded again, ready to start over.
    virtual void stop() = 0;
    // Stops and keeps the position: the next play resumes.
    virtual void pause() = 0;
    // Refills a streamed sound behind its play cursor; nothing for static sounds.
    virtual void update_stream() = 0;
    virtual void set_volume(float volume) = 0;  // 0..1
    virtual float volume() = 0;
    virtual float length() = 0;           // seconds, 0 before a load
    virtual void set_pan(float pan) = 0;  // -1 (left) .. 1 (right)
    virtual float pan() = 0;

    bool is_looped() const { return m_looped; }
    bool is_streamed() const { return m_streamed; }
    BaseSoundDevice* device() const { return m_device; }

protected:
    // The body of load, after the streamed flag is stored.
    virtual void on_load(std::shared_ptr<std::istream> stream, bool streamed) = 0;
    // The body of play, after the looped flag is stored.
    virtual void on_play() = 0;

private:
    BaseSoundDevice* m_device;  // not owned; outlives its sounds
    bool m_streamed = false;
    // Read by the music thread's refills while the main thread may start the sound again.
    std::atomic<bool> m_looped = false;
};

}  // namespace orv::sound_system
