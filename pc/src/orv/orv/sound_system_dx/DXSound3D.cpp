/*
 * Passes the device to BaseSound3D; destruction adds nothing of its own.
 */
#include "orv/sound_system_dx/DXSound3D.h"

namespace orv::sound_system_dx {

DXSound3D::DXSound3D(sound_system::BaseSoundDevice* device) : BaseSound3D(device) {}

DXSound3D::~DXSound3D() = default;

}  // namespace orv::sound_system_dx
