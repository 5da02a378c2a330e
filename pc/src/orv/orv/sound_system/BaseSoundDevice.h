#pragma once
#include "orv/mathematics/Vector3.h"

#include <cstdint>
#include <memory>

namespace orv::sound_system {

class BaseListener;
class BaseSound2D;
class BaseSound3D;

// A sound output that makes sounds. Every device enters the sound_device_list when constructed and
// leaves it when destroyed; sounds keep a raw pointer to their device and must not outlive it.
class BaseSoundDevice {
public:
    explicit BaseSoundDevice(bool is_3d_enabled);
    virtual ~BaseSoundDevice();
    BaseSoundDevice(const BaseSoundDevice&) = delete;
    BaseSoundDevice& operator=(const BaseSoundDevice&) = delete;

    // Brings the device up. Platform failures leave it silent; they never throw.
    virtual void init() = 0;
    // A new 2D sound on this device, not loaded.
    virtual std::shared_ptr<BaseSound2D> create_sound_2d() = 0;
    // Moves the listener (when there is one) to `position`, then does what create_sound_3d does.
    virtual std::shared_ptr<BaseSound3D> create_sound_3d_at(const mathematics::Vector3<float>& position) = 0;
    // A new 3D sound on this device, not loaded; empty when 3D is not enabled.
    virtual std::shared_ptr<BaseSound3D> create_sound_3d() = 0;

    std::shared_ptr<BaseListener> listener() const { return m_listener; }
    void set_listener(std::shared_ptr<BaseListener> listener) { m_listener = std::move(listener); }
    bool is_3d_enabled() const { return m_is_3d_enabled; }
    uint8_t index() const { return m_index; }

private:
    std::shared_ptr<BaseListener> m_listener;  // empty until init sets one
    uint8_t m_index;                           // position in the sound_device_list
    bool m_is_3d_enabled;                      // false: no 3D sounds and no listener
};

}  // namespace orv::sound_system
