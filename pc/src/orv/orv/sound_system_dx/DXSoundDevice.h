#pragma once
#include "orv/sound_system/BaseSoundDevice.h"

namespace orv::sound_system_dx {

// The family of DirectSound devices; adds nothing to the base.
class DXSoundDevice : public sound_system::BaseSoundDevice {
public:
    explicit DXSoundDevice(bool is_3d_enabled);
    ~DXSoundDevice() override;
};

}  // namespace orv::sound_system_dx
