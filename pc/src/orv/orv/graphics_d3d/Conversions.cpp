/*
 * Maps engine enumeration values to Direct3D numbers through switches; a value outside the listed
 * cases falls past its switch into the throwing helper, which reports the place the caller named.
 */
#include "orv/graphics_d3d/Conversions.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::graphics_d3d {

namespace {

[[noreturn]] void unreachable(const UnreachablePoint& where) {
    throw_unreachable(where.file, where.line, where.text);
}

}  // namespace

uint32_t native_primitive_type(graphics::PrimitiveType primitive_type, const UnreachablePoint& where) {
    switch (primitive_type) {
    case graphics::pt_triangle_list:
        return 4;
    case graphics::pt_line_list:
        return 2;
    }
    unreachable(where);
}

uint32_t native_adapter(graphics::DisplayAdapter adapter, const UnreachablePoint& where) {
    switch (adapter) {
    case graphics::da_primary:
        return 0;
    case graphics::da_secondary:
        return 1;
    }
    unreachable(where);
}

uint32_t native_texture_format(graphics::TextureFormat format, const std::array<uint32_t, 3>& formats,
                               const UnreachablePoint& where) {
    switch (format) {
    case graphics::tf_r32f:
    case graphics::tf_g16r16f:
    case graphics::tf_a8r8g8b8:
        // The enumerator itself is the index, so the caller's array must follow the order of
        // TextureFormat; the case labels keep other values from indexing it.
        return formats[format];
    }
    unreachable(where);
}

}  // namespace orv::graphics_d3d
