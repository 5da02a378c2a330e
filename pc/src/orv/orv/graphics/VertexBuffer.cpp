/*
 * Defines the type id a vertex buffer reports through its virtual type_id.
 */
#include "orv/graphics/VertexBuffer.h"

namespace orv::graphics {

ORV_TYPE_ID_DEFINE(VertexBuffer)

int32_t VertexBuffer::type_id() const {
    return static_type_id();
}

}  // namespace orv::graphics
