#pragma once
#include "orv/graphics/Enumerations.h"

#include "platform/direct3d9/Direct3D9.h"

// The engine enumerations in Direct3D 9's numbers. A value outside an enumeration raises the
// unreachable-point Exception: it can only come from a fault in the program.
namespace orv::graphics_dx9 {

platform::direct3d9::D3DPRIMITIVETYPE to_dx9(graphics::PrimitiveType primitive_type);
platform::direct3d9::UINT to_dx9(graphics::DisplayAdapter adapter);
platform::direct3d9::D3DFORMAT to_dx9(graphics::TextureFormat format);

}  // namespace orv::graphics_dx9
