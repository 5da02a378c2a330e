/*
 * Defines the DirectSound listener family's constructor and destructor, both defaulted.
 */
#include "orv/sound_system_dx/DXListener.h"

namespace orv::sound_system_dx {

DXListener::DXListener() = default;

DXListener::~DXListener() = default;

}  // namespace orv::sound_system_dx
