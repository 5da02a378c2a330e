/*
 * Defines the type id a pixel shader reports through its virtual type_id.
 */
#include "orv/graphics/PixelShader.h"

namespace orv::graphics {

ORV_TYPE_ID_DEFINE(PixelShader)

int32_t PixelShader::type_id() const {
    return static_type_id();
}

}  // namespace orv::graphics
