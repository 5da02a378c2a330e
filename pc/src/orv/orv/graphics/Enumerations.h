#pragma once
#include <cstdint>

// The engine enumerations that cross the plug-in boundary. Each travels as a 32-bit integer, so
// the program and both plug-ins agree on the values whatever the compiler picks for an enum.
namespace orv::graphics {

enum PrimitiveType : int32_t {
    pt_triangle_list = 0,
    pt_line_list = 1,
};

enum DisplayAdapter : int32_t {
    da_primary = 0,    // Direct3D adapter 0
    da_secondary = 1,  // Direct3D adapter 1
};

// 32 bits per pixel each.
enum TextureFormat : int32_t {
    tf_r32f = 0,      // one 32-bit float channel
    tf_g16r16f = 1,   // two 16-bit channels
    tf_a8r8g8b8 = 2,  // the format of every texture the program loads
};

// A bit set; operations take it as uint32_t.
enum LockFlags : uint32_t {
    lf_discard = 1,
    lf_no_dirty_update = 2,
    lf_no_system_lock = 4,
    lf_read_only = 8,
    lf_no_overwrite = 16,
};

// A bit set describing one vertex; the components lie in the vertex in bit order, followed by
// the texture-coordinate sets. Operations take it as uint32_t.
enum VertexFormatComponents : uint32_t {
    vf_position = 1,         // three floats
    vf_packed_position = 2,  // four signed 16-bit integers
    vf_normal = 4,           // four bytes
    vf_tangent = 8,
    vf_binormal = 16,
    vf_color = 32,
    vf_blend_weight = 64,
    vf_blend_indices = 128,
    vf_all_base_components = 256,  // stands for all eight above in size queries
};

// Texture-coordinate set k holds its number of floats (0 = absent) in the 3 bits from
// k_texture_set_shift + 3k; set 7 has only bit 31.
inline constexpr uint32_t k_texture_set_shift = 10;
inline constexpr uint32_t k_texture_set_count = 8;

// Direct3D's clear flags, as the program passes them to `clear` (7 clears all three).
enum ClearFlags : uint32_t {
    cf_target = 1,
    cf_z_buffer = 2,
    cf_stencil = 4,
};

}  // namespace orv::graphics
