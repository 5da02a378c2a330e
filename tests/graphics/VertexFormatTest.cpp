/*
 * Checks how a vertex format word turns into byte sizes, offsets and a texture set count.
 */
#include "orv/graphics/Enumerations.h"
#include "orv/graphics/VertexFormat.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::graphics;

constexpr uint32_t k_textured = vf_position | vf_color | (2u << k_texture_set_shift);  // the program's vertex

TEST(VertexFormatTest, SizesOffsetsAndStrides) {
    EXPECT_EQ(vertex_stride(k_textured), 24u);
    // A component's offset is the size of what precedes it: three position floats make 12 bytes
    // before the colour.
    EXPECT_EQ(vertex_size(vf_color, k_textured), 12u);
    EXPECT_EQ(vertex_size(vf_all_base_components, 0), 0u);
    EXPECT_EQ(vertex_size(vf_all_base_components, 0xFF), 44u);
    EXPECT_EQ(vertex_size(vf_blend_indices, 0xFF), 40u);
    EXPECT_EQ(vertex_stride(vf_position | vf_color), 16u);
    // Set 7 has only bit 31: its largest value is 1 float.
    EXPECT_EQ(vertex_stride(0x80000000u), 4u);
}

TEST(VertexFormatTest, SetCountStopsAtTheFirstAbsentSet) {
    // Set 1 is left empty, so the count ends at 1 even though set 2 holds three floats.
    const uint32_t sets_0_and_2 = (2u << k_texture_set_shift) | (3u << (k_texture_set_shift + 6));
    EXPECT_EQ(texture_coordinate_set_count(sets_0_and_2), 1u);
    EXPECT_EQ(texture_coordinate_set_count(vf_position), 0u);
    EXPECT_EQ(texture_coordinate_set_count(0xFFFFFC00u), 8u);
}

}  // namespace
