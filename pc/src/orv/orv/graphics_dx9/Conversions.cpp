#include "orv/graphics_dx9/Conversions.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::graphics_dx9 {

using namespace platform::direct3d9;

D3DPRIMITIVETYPE to_dx9(graphics::PrimitiveType primitive_type) {
    switch (primitive_type) {
    case graphics::pt_triangle_list:
        return D3DPT_TRIANGLELIST;
    case graphics::pt_line_list:
        return D3DPT_LINELIST;
    }
    throw_unreachable("GraphicsDeviceDx9", 177, "to_dx9(const graphics::PrimitiveType primitive_type)");
}

UINT to_dx9(graphics::DisplayAdapter adapter) {
    switch (adapter) {
    case graphics::da_primary:
        return 0;
    case graphics::da_secondary:
        return 1;
    }
    throw_unreachable("GraphicsDeviceDx9", 190, "to_dx9(const graphics::DisplayAdapter adapter)");
}

D3DFORMAT to_dx9(graphics::TextureFormat format) {
    switch (format) {
    case graphics::tf_r32f:
        return D3DFMT_R32F;
    case graphics::tf_g16r16f:
        return D3DFMT_G16R16F;
    case graphics::tf_a8r8g8b8:
        return D3DFMT_A8R8G8B8;
    }
    throw_unreachable("texture_format_to_dx9", 19, "D3DFORMAT to_dx9(const graphics::TextureFormat format)");
}

}  // namespace orv::graphics_dx9
