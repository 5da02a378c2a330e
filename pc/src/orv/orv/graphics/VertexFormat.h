#pragma once
#include <cstdint>

// The vertex-format rules shared by the program and both plug-ins.
namespace orv::graphics {

// The byte offset of the base component `component` (one of the bits 1..128) in a vertex of
// `format`: the sizes of the base components present below it. With vf_all_base_components (256)
// it is the size of all base components present.
uint32_t vertex_size(uint32_t component, uint32_t format);

// The bytes of one vertex: the base components plus 4 bytes per texture-coordinate float.
uint32_t vertex_stride(uint32_t format);

// The number of leading texture-coordinate sets present (0 to 8).
uint32_t texture_coordinate_set_count(uint32_t format);

// The number of floats of texture-coordinate set `set` (0 to 7) of `format`.
uint32_t texture_coordinate_set_size(uint32_t format, uint32_t set);

// `format` with one more set of two floats, in its first absent set (33 gives 2081). With all
// eight sets in use the format comes back unchanged.
uint32_t add_texture_coordinate_set(uint32_t format);

}  // namespace orv::graphics
