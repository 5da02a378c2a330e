#pragma once
#include "orv/graphics/DynamicPrimitive.h"

#include <cstdint>

namespace orv::user_interface {

// The vertex of every user-interface draw, 24 bytes as the device reads it (format 0x821:
// position, diffuse colour, one set of two texture coordinates).
struct TexturedVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;  // four component bytes, the first component in the lowest, alpha highest
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(TexturedVertex) == 24, "the device strides 0x821 vertices by 24 bytes");

// Position (x, y, z), texture coordinates (u, v) and four colour components, the first of them
// going into the lowest byte. Each component times 255 is cut toward zero to a byte; a product
// outside -1 < p < 256 (NaN included) raises the unreachable-point Exception, since no colour
// byte could hold it.
TexturedVertex make_textured_vertex(float x, float y, float z, float u, float v, float c0, float c1, float c2,
                                    float c3);

// White, z = 0: what every atlas builder emits.
inline TexturedVertex make_white_vertex(float x, float y, float u, float v) {
    return make_textured_vertex(x, y, 0.0f, u, v, 1.0f, 1.0f, 1.0f, 1.0f);
}

// The CPU-side geometry of every atlas primitive and renderable, drawn from user memory.
using TexturedPrimitive = graphics::DynamicPrimitive<TexturedVertex>;

}  // namespace orv::user_interface

namespace orv::graphics {
template <>
int32_t DynamicPrimitive<user_interface::TexturedVertex>::static_type_id();
}  // namespace orv::graphics
