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
    TextVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.colour =
        component_byte(c0) | component_byte(c1) << 8 | component_byte(c2) << 16 | component_byte(c3) << 24;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

}  // namespace orv::render_system

ORV_DYNAMIC_PRIMITIVE_TYPE_ID_DEFINE(orv::render_system::TextVertex)
