#pragma once
#include "orv/graphics/StateNames.h"
#include "orv/graphics/StateSetting.h"

namespace orv::graphics {

// One render-state setting of an effect pass (render_state_names).
using ShaderState = StateSetting<&render_state_names>;

}  // namespace orv::graphics
