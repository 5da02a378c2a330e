#pragma once
#include "orv/graphics/StateNames.h"
#include "orv/graphics/StateSetting.h"

namespace orv::graphics {

// One sampler or texture-stage setting of an effect pass's sampler (sampler_state_names).
using SamplerState = StateSetting<&sampler_state_names>;

}  // namespace orv::graphics
