/*
 * Enters the device in the shared list on construction, keeping the returned index, and withdraws
 * it before the listener is released.
 */
#include "orv/sound_system/BaseSoundDevice.h"

#include "orv/sound_system/BaseListener.h"
#include "orv/sound_system/sound_device_list.h"

namespace orv::sound_system {

BaseSoundDevice::BaseSoundDevice(bool is_3d_enabled)
    : m_index(register_sound_device(this)), m_is_3d_enabled(is_3d_enabled) {}

BaseSoundDevice::~BaseSoundDevice() {
    unregister_sound_device(this);
    m_listener.reset();
}

}  // namespace orv::sound_system
