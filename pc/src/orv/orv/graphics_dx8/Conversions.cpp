/*
 * Turns engine enumeration values into Direct3D 8 ones by passing each to the shared converters in
 * graphics_d3d, along with a record of the place that an exception for a bad value names.
 */
#include "orv/graphics_dx8/Conversions.h"

#include "orv/graphics_d3d/Conversions.h"

namespace orv::graphics_dx8 {

using namespace platform::direct3d8;

D3DPRIMITIVETYPE to_dx8(graphics::PrimitiveType primitive_type) {
    return graphics_d3d::native_primitive_type(
        primitive_type, {"GraphicsDeviceDx8", 83, "to_dx8(const graphics::PrimitiveType primitive_type)"});
}

UINT to_dx8(graphics::DisplayAdapter adapter) {
    return graphics_d3d::native_adapter(adapter,
                                        {"GraphicsDeviceDx8", 96, "to_dx8(const graphics::DisplayAdapter adapter)"});
}

// The braces pair formats by position: the second entry serves tf_g16r16f, so reordering them
// changes the mapping.
D3DFORMAT to_dx8(graphics::TextureFormat format) {
    return graphics_d3d::native_texture_format(
        format, {D3DFMT_A8R8G8B8, D3DFMT_G16R16, D3DFMT_A8R8G8B8},
        {"texture_format_to_Dx8", 19, "D3DFORMAT to_dx8(const graphics::TextureFormat format)"});
}

}  // namespace orv::graphics_dx8
