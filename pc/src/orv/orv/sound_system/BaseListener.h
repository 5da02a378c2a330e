#pragma once
#include "orv/mathematics/Vector3.h"

namespace orv::sound_system {

// The hearer of 3D sounds, in DirectSound 3D units: distance units, distance units per second and
// plain factors. The values are stored here; each apply_ slot sends the stored value to the platform.
class BaseListener {
public:
    using Vector3 = mathematics::Vector3<float>;

    BaseListener() = default;
    virtual ~BaseListener() = default;

    virtual void apply_position() = 0;
    virtual void apply_velocity() = 0;
    virtual void apply_front() = 0;
    virtual void apply_top() = 0;
    virtual void apply_distance_factor() = 0;
    virtual void apply_doppler_factor() = 0;
    virtual void apply_rolloff_factor() = 0;

    // Stores the position and applies it at once.
    void set_position(const Vector3& position);

    Vector3& front() { return m_front; }
    Vector3& top() { return m_top; }
    Vector3& position() { return m_position; }
    Vector3& velocity() { return m_velocity; }
    const Vector3& front() const { return m_front; }
    const Vector3& top() const { return m_top; }
    const Vector3& position() const { return m_position; }
    const Vector3& velocity() const { return m_velocity; }
    float distance_factor() const { return m_distance_factor; }
    float doppler_factor() const { return m_doppler_factor; }
    float rolloff_factor() const { return m_rolloff_factor; }

private:
    Vector3 m_front{0.0f, 0.0f, 1.0f};
    Vector3 m_top{0.0f, 1.0f, 0.0f};
    Vector3 m_position{0.0f, 0.0f, 0.0f};
    Vector3 m_velocity{0.0f, 0.0f, 0.0f};  // distance units per second
    float m_distance_factor = 1.0f;        // metres per distance unit
    float m_doppler_factor = 1.0f;
    float m_rolloff_factor = 1.0f;
};

}  // namespace orv::sound_system
