#pragma once
#include "orv/sound_system/BaseSound2D.h"

namespace orv::sound_system_dx {

// The family of DirectSound 2D sounds; adds nothing to the base.
class DXSound2D : public sound_system::BaseSound2D {
public:
    explicit DXSound2D(sound_system::BaseSoundDevice* device);
    ~DXSound2D() override;
};

}  // namespace orv::sound_system_dx
