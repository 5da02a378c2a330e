#pragma once
#include "orv/low_level_logic/TypeId.h"
#include "orv/mathematics/Vector3.h"
#include "orv/resource_manager/BaseResource.h"

#include <cstdint>
#include <atomic>
#include <istream>
#include <memory>

namespace orv::sound_system {

class BaseSoundDevice;

// A sound resource with a place in space, attenuated by its distance to the device's listener.
// Values are stored here and sent to the device by the apply_ slots; the setters do both.
class BaseSound3D : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    struct Cone {
        float inside_angle = 360.0f;  // degrees
        float outside_angle = 360.0f;
        mathematics::Vector3<float> orientation{0.0f, 0.0f, 1.0f};
        int32_t outside_volume = 0;  // hundredths of a decibel
    };

    explicit BaseSound3D(BaseSoundDevice* device) : m_device(device) {}

    // Every 3D sound class answers the id of BaseSound3D.
    int32_t type_id() const override { return static_type_id(); }

    using BaseResource::load;
    void load(std::shared_ptr<std::istream> stream, bool streamed);
    void play(bool looped);

    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void update_stream() = 0;
    virtual void apply_position() = 0;
    virtual void apply_volume() = 0;
    virtual void apply_velocity() = 0;
    virtual void apply_max_distance() = 0;
    virtual void apply_min_distance() = 0;
    virtual void apply_cone() = 0;
    // Two operations no sound implements or calls.
    virtual void apply_parameters(Cone record) = 0;
    virtual void apply_mode(uint32_t mode) = 0;
    virtual float length() = 0;  // seconds, 0 before a load

    void set_position(const mathematics::Vector3<float>& position);
    void set_volume(float volume);
    void set_min_distance(float distance);
    void set_max_distance(float distance);

    float volume() const { return m_volume; }
    float min_distance() const { return m_min_distance; }
    float max_distance() const { return m_max_distance; }
    bool is_looped() const { return m_looped; }
    bool is_streamed() const { return m_streamed; }
    BaseSoundDevice* device() const { return m_device; }
    mathematics::Vector3<float>& position() { return m_position; }
    mathematics::Vector3<float>& velocity() { return m_velocity; }
    Cone& cone() { return m_cone; }

protected:
    virtual void on_load(std::shared_ptr<std::istream> stream, bool streamed) = 0;
    virtual void on_play() = 0;

    BaseSoundDevice* m_device;  // not owned; outlives its sounds
    bool m_streamed = false;
    // Read by the music thread's refills while the main thread may start the sound again.
    std::atomic<bool> m_looped = false;
    mathematics::Vector3<float> m_position{0.0f, 0.0f, 0.0f};
    mathematics::Vector3<float> m_velocity{0.0f, 0.0f, 0.0f};
    float m_volume = 1.0f;  // 0..1
    float m_min_distance = 1.0f;
    float m_max_distance = 100.0f;
    Cone m_cone;
};

}  // namespace orv::sound_system
