#include "orv/render_system/TextVertex.h"

#include <algorithm>

namespace orv::render_system {

namespace {

// Components outside 0-1 (and NaN) are held to the range first, so the conversion is always
// defined; inside it this is the plain truncation.
uint32_t component_byte(float component) {
    const float held = component >= 0.0f ? std::min(component, 1.0f) : 0.0f;
    return static_cast<uint32_t>(held * 255.0f);
}

}  // namespace

TextVertex make_text_vertex(float x, float y, float z, float u, float v, float c0, float c1, float c2,
                            float c3) {
    return graphics::make_packed_vertex<TextVertex>(x, y, z, u, v, {c0, c1, c2, c3}, component_byte);
}

}  // namespace orv::render_system

ORV_DYNAMIC_PRIMITIVE_TYPE_ID_DEFINE(orv::render_system::TextVertex)
