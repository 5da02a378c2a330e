#pragma once
#include "orv/sound_system/BaseListener.h"

namespace orv::sound_system_dx {

// The family of DirectSound listeners; adds nothing to the base.
class DXListener : public sound_system::BaseListener {
public:
    DXListener();
    ~DXListener() override;
};

}  // namespace orv::sound_system_dx
