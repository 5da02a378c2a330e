// The tables, caches and conversions both plug-ins share.
#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics/VertexFormat.h"
#include "orv/low_level_logic/Exception.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace orv::graphics;

TEST(DeviceStateTablesTest, RenderTablesDifferOnlyWhereDirect3D8HasNoState) {
    const NativeStateTable& dx9 = render_state_table(NativeInterface::direct3d9);
    const NativeStateTable& dx8 = render_state_table(NativeInterface::direct3d8);
    const std::pair<uint32_t, uint32_t> states[] = {{0, 7},    {2, 23},   {5, 27},   {8, 57},   {14, 59},
                                                    {15, 168}, {16, 190}, {19, 174}, {20, 137}, {24, 145}};
    // These pairs pin chosen ids to Direct3D's own render state numbers. The loop after them
    // covers the whole table, so a difference between the interfaces outside ids 16 to 19 also
    // fails.
    for (auto [id, native] : states)
        EXPECT_EQ(dx9.states[id], native) << id;
    for (uint32_t id = 0; id < NativeStateTable::k_size; ++id)
        EXPECT_EQ(dx8.states[id], id >= 16 && id <= 19 ? k_no_native_state : dx9.states[id]) << id;
    EXPECT_EQ(dx9.states[25], k_no_native_state);
    EXPECT_EQ(dx9.values, dx8.values);
    const std::pair<uint32_t, uint32_t> values[] = {{0, 0},         {9, 8},  {12, 3}, {13, 1},
                                                    {22, 10},       {27, 7}, {28, 8}, {29, 0xFFFFFFFFu},
                                                    {34, 0xFFFFFF}, {35, 0}};
    // Value ids index one table, whichever state they are used with, and both interfaces share it.
    for (auto [id, native] : values)
        EXPECT_EQ(dx9.values[id], native) << id;
}

TEST(DeviceStateTablesTest, SamplerTablesPutAddressingAndFilteringInTheStagesForDirect3D8) {
    const NativeStateTable& dx9 = sampler_state_table(NativeInterface::direct3d9);
    const NativeStateTable& dx8 = sampler_state_table(NativeInterface::direct3d8);
    // The first seven ids are addressing, filtering and border colour, which are sampler states in
    // Direct3D 9 and texture stage states in Direct3D 8. From id 7 on both use stage states, so
    // numbers such as 2 and 3 can appear twice in the Direct3D 9 row without conflict.
    const uint32_t dx9_states[] = {1, 2, 3, 5, 6, 7, 4, 26, 2, 3, 27, 5, 6, 1, 4};
    const uint32_t dx8_states[] = {13, 14, 25, 16, 17, 18, 15, 26, 2, 3, 27, 5, 6, 1, 4};
    for (uint32_t id = 0; id < 15; ++id) {
        EXPECT_EQ(dx9.states[id], dx9_states[id]) << id;
        EXPECT_EQ(dx8.states[id], dx8_states[id]) << id;
    }
    EXPECT_EQ(dx9.states[15], k_no_native_state);
    const uint32_t values[] = {1, 2, 3, 4, 0, 0, 1, 2, 3, 0, 4, 2, 3, 1, 7, 4, 25};
    for (uint32_t id = 0; id < 17; ++id)
        EXPECT_EQ(dx9.values[id], values[id]) << id;
    EXPECT_EQ(dx9.values, dx8.values);
}

TEST(DeviceStateTablesTest, CachesPassChangesOnlyAndIgnoreIdsOutsideTheTables) {
    DeviceStateCaches caches;
    // The first update passes because nothing is cached yet, and after that only a different value
    // does. A true result means that the caller has to make the native call.
    EXPECT_TRUE(caches.update_render_state(5, 1));
    EXPECT_FALSE(caches.update_render_state(5, 1));
    EXPECT_TRUE(caches.update_render_state(5, 0));
    // Stage 15 and state 255 are the last valid indices. Value 0 still passes the first time, so
    // an unset entry is not the same as zero.
    EXPECT_TRUE(caches.update_sampler_state(15, 255, 0));
    EXPECT_FALSE(caches.update_sampler_state(15, 255, 0));
    EXPECT_FALSE(caches.update_render_state(256, 1));
    EXPECT_FALSE(caches.update_render_state(1, 256));
    EXPECT_FALSE(caches.update_sampler_state(16, 0, 0));
    EXPECT_FALSE(caches.update_sampler_state(0, 256, 0));
    // All ones counts as no change even for an entry that was never set.
    EXPECT_FALSE(caches.update_sampler_state(0, 0, 0xFFFFFFFFu));
    int texture = 0;
    EXPECT_FALSE(caches.update_texture(3, nullptr));  // none is bound at the start
    EXPECT_TRUE(caches.update_texture(3, &texture));
    EXPECT_FALSE(caches.update_texture(3, &texture));
    EXPECT_FALSE(caches.update_texture(16, &texture));
    // After a reset the values cached before it pass again, as they must once the native device
    // has lost its state.
    caches.reset();
    EXPECT_TRUE(caches.update_render_state(5, 0));
    EXPECT_TRUE(caches.update_sampler_state(15, 255, 0));
    EXPECT_TRUE(caches.update_texture(3, &texture));
}

TEST(DeviceStateTablesTest, ColoursPackAsTruncatedBytesKeepingTheLowBits) {
    using Color = orv::image::Color4<float>;
    // Each channel is multiplied by 255, truncated and cut to its low byte, without clamping. Thus
    // 0.5 gives 127 (0x7F), 0.25 gives 63 (0x3F) and 0.999 gives 254 (0xFE). The result is ordered
    // alpha, red, green, blue.
    EXPECT_EQ(pack_color(Color(0, 0, 0, 1)), 0xFF000000u);
    EXPECT_EQ(pack_color(Color(1, 0.5f, 0.25f, 0.999f)), 0xFEFF7F3Fu);
    EXPECT_EQ(pack_color(Color(2, 0, 0, 0)), 0x00FE0000u);             // 510 keeps 0xFE
    EXPECT_EQ(pack_color(Color(-0.5f, 0, 0, 0)), 0x00810000u);         // -127 keeps 0x81
    EXPECT_EQ(pack_color(Color(NAN, 1e30f, 0, 0)) & 0x00FFFF00u, 0u);  // no undefined conversion
}

TEST(DeviceStateTablesTest, LockFlagsAndVertexFormatsTranslateToDirect3D) {
    EXPECT_EQ(native_lock_flags(lf_discard), 0x2000u);
    EXPECT_EQ(native_lock_flags(lf_read_only | lf_no_overwrite), 0x1010u);
    EXPECT_EQ(native_lock_flags(lf_no_dirty_update | lf_no_system_lock), 0x8800u);
    const uint32_t textured = vf_position | vf_color | 2u << k_texture_set_shift;
    // 0x142 is position (0x002), diffuse colour (0x040) and one texture coordinate set (0x100).
    EXPECT_EQ(fixed_function_vertex_format(textured), 0x142u);
    EXPECT_EQ(fixed_function_vertex_format(vf_position | vf_color), 0x042u);
    EXPECT_EQ(fixed_function_vertex_format(vf_normal), 0u);
    // For drawing, a format without texture coordinates still gets one set, so 0x042 becomes
    // 0x142; a format that has a set is unchanged.
    EXPECT_EQ(draw_vertex_format(vf_position | vf_color), 0x142u);
    EXPECT_EQ(draw_vertex_format(textured), 0x142u);
    EXPECT_EQ(texture_format_bit_depth(tf_g16r16f), 32);
    EXPECT_THROW(texture_format_bit_depth(TextureFormat(3)), orv::Exception);
}

}  // namespace
