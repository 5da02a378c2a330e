#pragma once
#include "orv/sound_system/BaseSound3D.h"

namespace orv::sound_system_dx {

// The family of DirectSound 3D sounds; adds nothing to the base.
class DXSound3D : public sound_system::BaseSound3D {
public:
    explicit DXSound3D(sound_system::BaseSoundDevice* device);
    ~DXSound3D() override;
};

}  // namespace orv::sound_system_dx
