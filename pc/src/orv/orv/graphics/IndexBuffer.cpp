/*
 * Defines the type id an index buffer reports through its virtual type_id.
 */
#include "orv/graphics/IndexBuffer.h"

namespace orv::graphics {

ORV_TYPE_ID_DEFINE(IndexBuffer)

int32_t IndexBuffer::type_id() const {
    return static_type_id();
}

}  // namespace orv::graphics
