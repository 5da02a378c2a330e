/*
 * Turns engine enumeration values into Direct3D 9 ones through the same shared converters that
 * serve Direct3D 8, adding the source record that an exception for a bad value carries.
 */
#include "orv/graphics_dx9/Conversions.h"

#include "orv/graphics_d3d/Conversions.h"

namespace orv::graphics_dx9 {

using namespace platform::direct3d9;

D3DPRIMITIVETYPE to_dx9(graphics::PrimitiveType primitive_type) {
    return graphics_d3d::native_primitive_type(
        primitive_type, {"GraphicsDeviceDx9", 177, "to_dx9(const graphics::PrimitiveType primitive_type)"});
}

UINT to_dx9(graphics::DisplayAdapter adapter) {
    return graphics_d3d::native_adapter(adapter,
                                        {"GraphicsDeviceDx9", 190, "to_dx9(const graphics::DisplayAdapter adapter)"});
}

// Position pairs the formats here too, but the first two entries are true float formats, so
// tf_r32f keeps its single 32-bit channel.
D3DFORMAT to_dx9(graphics::TextureFormat format) {
    return graphics_d3d::native_texture_format(
        format, {D3DFMT_R32F, D3DFMT_G16R16F, D3DFMT_A8R8G8B8},
        {"texture_format_to_dx9", 19, "D3DFORMAT to_dx9(const graphics::TextureFormat format)"});
}

}  // namespace orv::graphics_dx9
