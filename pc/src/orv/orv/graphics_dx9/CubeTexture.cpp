/*
 * Gives the cube texture its type id and makes any attempt to save one raise the unreachable-point
 * exception.
 */
#include "orv/graphics_dx9/CubeTexture.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::graphics_dx9 {

ORV_TYPE_ID_DEFINE(CubeTexture)

int32_t CubeTexture::type_id() const {
    return static_type_id();
}

void CubeTexture::on_save_texture() {
    throw_unreachable("BaseTexture", 91, "BaseTexture::on_save_texture");
}

}  // namespace orv::graphics_dx9
