#pragma once
#include "orv/graphics/Enumerations.h"

#include "platform/direct3d8/Direct3D8.h"

// The engine enumerations in Direct3D 8's numbers. A value outside an enumeration raises the
// unreachable-point Exception: it can only come from a fault in the program.
namespace orv::graphics_dx8 {

platform::direct3d8::D3DPRIMITIVETYPE to_dx8(graphics::PrimitiveType primitive_type);
platform::direct3d8::UINT to_dx8(graphics::DisplayAdapter adapter);
// tf_r32f and tf_a8r8g8b8 to A8R8G8B8, tf_g16r16f to G16R16: Direct3D 8 has no float formats.
platform::direct3d8::D3DFORMAT to_dx8(graphics::TextureFormat format);

}  // namespace orv::graphics_dx8
