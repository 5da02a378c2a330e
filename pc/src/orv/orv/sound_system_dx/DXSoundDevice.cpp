/*
 * Passes the 3D flag to BaseSoundDevice; destruction adds nothing of its own.
 */
#include "orv/sound_system_dx/DXSoundDevice.h"

namespace orv::sound_system_dx {

DXSoundDevice::DXSoundDevice(bool is_3d_enabled) : BaseSoundDevice(is_3d_enabled) {}

DXSoundDevice::~DXSoundDevice() = default;

}  // namespace orv::sound_system_dx
