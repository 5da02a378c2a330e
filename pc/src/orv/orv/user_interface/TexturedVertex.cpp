/*
 * Packs positions, texture coordinates and float colours into user-interface vertices, and defines
 * the type id of the primitive that holds them.
 */
#include "orv/user_interface/TexturedVertex.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::user_interface {

namespace {

uint32_t component_byte(float component) {
    const float product = component * 255.0f;
    // 0.5 gives 127.5 and is stored as 127. The open bounds let slight overshoots through: 1.002
    // gives 255.51, stored as 255.
    if (!(product > -1.0f && product < 256.0f))
        ORV_UNREACHABLE("make_textured_vertex: colour component out of range");
    return static_cast<uint32_t>(static_cast<int32_t>(product));
}

}  // namespace

TexturedVertex make_textured_vertex(float x, float y, float z, float u, float v, float c0, float c1, float c2,
                                    float c3) {
    return graphics::make_packed_vertex<TexturedVertex>(x, y, z, u, v, {c0, c1, c2, c3}, component_byte);
}

}  // namespace orv::user_interface

ORV_DYNAMIC_PRIMITIVE_TYPE_ID_DEFINE(orv::user_interface::TexturedVertex)
