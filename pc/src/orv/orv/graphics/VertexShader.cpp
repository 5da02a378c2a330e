/*
 * Defines the type id a vertex shader reports through its virtual type_id.
 */
#include "orv/graphics/VertexShader.h"

namespace orv::graphics {

ORV_TYPE_ID_DEFINE(VertexShader)

int32_t VertexShader::type_id() const {
    return static_type_id();
}

}  // namespace orv::graphics
