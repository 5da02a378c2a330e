/*
 * Hands out resource types as references to function-local statics, so static initialisers
 * elsewhere get a constructed id and simultaneous first calls construct it once.
 */
#include "orv/graphics/ResourceTypes.h"

namespace orv::graphics {

const low_level_logic::NamedId& rt_pixel_shader() {
    static const low_level_logic::NamedId type("rt_pixel_shader");
    return type;
}

const low_level_logic::NamedId& rt_vertex_shader() {
    static const low_level_logic::NamedId type("rt_vertex_shader");
    return type;
}

const low_level_logic::NamedId& rt_texture() {
    static const low_level_logic::NamedId type("rt_texture");
    return type;
}

}  // namespace orv::graphics
