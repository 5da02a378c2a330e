/*
 * Passes the device to BaseSound2D; destruction adds nothing of its own.
 */
#include "orv/sound_system_dx/DXSound2D.h"

namespace orv::sound_system_dx {

DXSound2D::DXSound2D(sound_system::BaseSoundDevice* device) : BaseSound2D(device) {}

DXSound2D::~DXSound2D() = default;

}  // namespace orv::sound_system_dx
