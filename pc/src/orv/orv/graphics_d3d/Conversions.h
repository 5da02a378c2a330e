#pragma once
#include "orv/graphics/Enumerations.h"

#include <array>
#include <cstdint>

// The engine enumerations in Direct3D's numbers, shared by both renderer plug-ins. Each plug-in
// names its own source and text for the unreachable-point Exception that a value outside an
// enumeration raises: such a value can only come from a fault in the program.
namespace orv::graphics_d3d {

struct UnreachablePoint {
    const char* file;
    int line;
    const char* text;
};

// Triangle list 4, line list 2 (the same numbers in Direct3D 8 and 9).
uint32_t native_primitive_type(graphics::PrimitiveType primitive_type, const UnreachablePoint& where);
// Adapter ordinal 0 or 1.
uint32_t native_adapter(graphics::DisplayAdapter adapter, const UnreachablePoint& where);
// formats[i]: the Direct3D format of TextureFormat i.
uint32_t native_texture_format(graphics::TextureFormat format, const std::array<uint32_t, 3>& formats,
                               const UnreachablePoint& where);

}  // namespace orv::graphics_d3d
