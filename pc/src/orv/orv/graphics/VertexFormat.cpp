/*
 * Derives vertex offsets and sizes from a packed format word, in which single bits flag the base
 * components and 3-bit fields above them hold the float count of each texture-coordinate set.
 */
#include "orv/graphics/VertexFormat.h"

#include "orv/graphics/Enumerations.h"

#include <array>

namespace orv::graphics {

namespace {

struct BaseComponent {
    uint32_t bit;
    uint32_t bytes;
};

constexpr std::array<BaseComponent, 8> k_base_components{{
    {vf_position, 12},
    {vf_packed_position, 8},
    {vf_normal, 4},
    {vf_tangent, 4},
    {vf_binormal, 4},
    {vf_color, 4},
    {vf_blend_weight, 4},
    {vf_blend_indices, 4},
}};

}  // namespace

// Only bits below `component` count, so components lie in ascending bit order whatever the order
// of the table's rows.
uint32_t vertex_size(uint32_t component, uint32_t format) {
    uint32_t offset = 0;
    for (const BaseComponent& base : k_base_components)
        if (base.bit < component && (format & base.bit) != 0)
            offset += base.bytes;
    return offset;
}

uint32_t texture_coordinate_set_size(uint32_t format, uint32_t set) {
    if (set >= k_texture_set_count)
        return 0;
    // Format 2081 gives (2081 >> 10) & 7 = 2 floats for set 0.
    return (format >> (k_texture_set_shift + 3 * set)) & 7u;
}

// Position, normal and one two-float set take 12 + 4 + 4 * 2 = 24 bytes. Sets after a gap count
// here, unlike in `texture_coordinate_set_count`.
uint32_t vertex_stride(uint32_t format) {
    uint32_t floats = 0;
    for (uint32_t set = 0; set < k_texture_set_count; ++set)
        floats += texture_coordinate_set_size(format, set);
    return vertex_size(vf_all_base_components, format) + 4 * floats;
}

uint32_t texture_coordinate_set_count(uint32_t format) {
    uint32_t count = 0;
    while (count < k_texture_set_count && texture_coordinate_set_size(format, count) != 0)
        ++count;
    return count;
}

uint32_t add_texture_coordinate_set(uint32_t format) {
    // The chosen field is zero, so OR-ing in 2 stores exactly 2.
    for (uint32_t set = 0; set < k_texture_set_count; ++set)
        if (texture_coordinate_set_size(format, set) == 0)
            return format | (2u << (k_texture_set_shift + 3 * set));
    return format;
}

}  // namespace orv::graphics
