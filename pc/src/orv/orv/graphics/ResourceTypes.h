#pragma once
#include "orv/low_level_logic/NamedId.h"

namespace orv::graphics {

// The resource types of device objects, made on first use.
const low_level_logic::NamedId& rt_pixel_shader();
const low_level_logic::NamedId& rt_vertex_shader();
const low_level_logic::NamedId& rt_texture();

}  // namespace orv::graphics
