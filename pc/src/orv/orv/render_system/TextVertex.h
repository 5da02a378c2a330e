#pragma once
#include "orv/graphics/DynamicPrimitive.h"

#include <cstdint>

namespace orv::render_system {

// The vertex of text geometry, 24 bytes: the layout of the user interface's TexturedVertex.
struct TextVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;  // four component bytes, the first component in the lowest byte
    float u = 0.0f;
    float v = 0.0f;
};

// Copies position and texture coordinates; each colour component times 255, truncated toward
// zero, becomes one byte. Components outside 0-1 are held to that range (the program passes 1).
TextVertex make_text_vertex(float x, float y, float z, float u, float v, float c0, float c1, float c2,
                            float c3);

}  // namespace orv::render_system

namespace orv::graphics {
template <>
int32_t DynamicPrimitive<render_system::TextVertex>::static_type_id();
}  // namespace orv::graphics
