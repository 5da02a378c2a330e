#include "orv/graphics/DeviceStateTables.h"

#include "orv/graphics/Enumerations.h"
#include "orv/graphics/VertexFormat.h"
#include "orv/low_level_logic/Exception.h"

#include <cmath>

namespace orv::graphics {

namespace {

// Direct3D's numbers, as both versions define them.
constexpr uint32_t k_fvf_xyz = 0x002;
constexpr uint32_t k_fvf_diffuse = 0x040;
constexpr uint32_t k_fvf_tex1 = 0x100;

NativeStateTable empty_table() {
    NativeStateTable table;
    table.states.fill(k_no_native_state);
    table.values.fill(k_no_native_state);
    return table;
}

template <std::size_t N>
void fill(std::array<uint32_t, NativeStateTable::k_size>& column, const uint32_t (&entries)[N]) {
    for (std::size_t id = 0; id < N; ++id)
        column[id] = entries[id];
}

NativeStateTable make_render_table(NativeInterface native) {
    NativeStateTable table = empty_table();
    // z enable, z write, z function, cull, fill, alpha blend, source and destination blend,
    // stencil reference, function, enable, pass, fail, z fail, write mask, colour write 0-3,
    // scissor test, then the material semantic's lighting, dither, specular, ambient, diffuse source.
    fill(table.states, {7,  14, 23,  22,  8,   27,  19,  20,  57, 56, 52,  55, 53,
                        54, 59, 168, 190, 191, 192, 174, 137, 26, 29, 139, 145});
    if (native == NativeInterface::direct3d8)
        for (uint32_t id = 16; id <= 19; ++id)
            table.states[id] = k_no_native_state;
    // false, true, the comparisons never..always, cull none/cw/ccw, the blends zero..inverse
    // destination colour, zero, one, stencil keep/zero/increment/decrement, mask enable/disable,
    // fill point/wireframe/solid, white ambient, material as colour source.
    fill(table.values, {0, 1, 1, 2, 3,  4, 5, 6, 7, 8, 1, 2,           3, 1, 2, 3, 4,           5,
                        6, 7, 8, 9, 10, 0, 1, 1, 2, 7, 8, 0xFFFFFFFFu, 0, 1, 2, 3, 0x00FFFFFFu, 0});
    return table;
}

NativeStateTable make_sampler_table(NativeInterface native) {
    NativeStateTable table = empty_table();
    if (native == NativeInterface::direct3d9)
        // sampler address u, v, w, magnification, minification, mip filter, border colour, then the
        // stage colour arguments 0-2, alpha arguments 0-2, colour and alpha operation.
        fill(table.states, {1, 2, 3, 5, 6, 7, 4, 26, 2, 3, 27, 5, 6, 1, 4});
    else
        // Direct3D 8 keeps addressing and filtering in the texture-stage states.
        fill(table.states, {13, 14, 25, 16, 17, 18, 15, 26, 2, 3, 27, 5, 6, 1, 4});
    // wrap, mirror, clamp, border, transparent border colour, filters none/point/linear/anisotropic,
    // arguments diffuse/specular/texture/factor/current, operations add/modulate/multiply-add.
    fill(table.values, {1, 2, 3, 4, 0, 0, 1, 2, 3, 0, 4, 2, 3, 1, 7, 4, 25});
    return table;
}

}  // namespace

const NativeStateTable& render_state_table(NativeInterface native) {
    static const NativeStateTable direct3d9 = make_render_table(NativeInterface::direct3d9);
    static const NativeStateTable direct3d8 = make_render_table(NativeInterface::direct3d8);
    return native == NativeInterface::direct3d9 ? direct3d9 : direct3d8;
}

const NativeStateTable& sampler_state_table(NativeInterface native) {
    static const NativeStateTable direct3d9 = make_sampler_table(NativeInterface::direct3d9);
    static const NativeStateTable direct3d8 = make_sampler_table(NativeInterface::direct3d8);
    return native == NativeInterface::direct3d9 ? direct3d9 : direct3d8;
}

void DeviceStateCaches::reset() {
    m_render_states.fill(k_unknown);
    for (auto& stage : m_sampler_states)
        stage.fill(k_unknown);
    m_textures.fill(nullptr);
}

bool DeviceStateCaches::update_render_state(uint32_t state, uint32_t value) {
    if (state >= k_size || value >= k_size || m_render_states[state] == value)
        return false;
    m_render_states[state] = value;
    return true;
}

bool DeviceStateCaches::update_sampler_state(uint32_t stage, uint32_t state, uint32_t value) {
    if (stage >= k_stage_count || state >= k_size || value >= k_size ||
        m_sampler_states[stage][state] == value)
        return false;
    m_sampler_states[stage][state] = value;
    return true;
}

bool DeviceStateCaches::update_texture(uint32_t stage, const void* native_texture) {
    if (stage >= k_stage_count || m_textures[stage] == native_texture)
        return false;
    m_textures[stage] = native_texture;
    return true;
}

int32_t truncate_to_int32(float value) {
    if (!(value > -2147483904.0f && value < 2147483648.0f))  // NaN fails both
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

uint32_t pack_color(const image::Color4<float>& color) {
    auto channel = [](float value) {
        return static_cast<uint32_t>(truncate_to_int32(value * 255.0f)) & 0xFFu;
    };
    return channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

uint32_t native_lock_flags(uint32_t lock_flags) {
    uint32_t native = 0;
    if (lock_flags & lf_discard)
        native |= 0x2000;
    if (lock_flags & lf_no_dirty_update)
        native |= 0x8000;
    if (lock_flags & lf_no_system_lock)
        native |= 0x800;
    if (lock_flags & lf_read_only)
        native |= 0x10;
    if (lock_flags & lf_no_overwrite)
        native |= 0x1000;
    return native;
}

uint32_t fixed_function_vertex_format(uint32_t vertex_format) {
    uint32_t fvf = 0;
    if (vertex_format & vf_position)
        fvf |= k_fvf_xyz;
    if (vertex_format & vf_color)
        fvf |= k_fvf_diffuse;
    if (texture_coordinate_set_size(vertex_format, 0) != 0)
        fvf |= k_fvf_tex1;
    return fvf;
}

uint32_t draw_vertex_format(uint32_t vertex_format) {
    return (fixed_function_vertex_format(vertex_format) & ~k_fvf_tex1) | k_fvf_tex1;
}

uint8_t texture_format_bit_depth(TextureFormat format) {
    switch (format) {
    case tf_r32f:
    case tf_g16r16f:
    case tf_a8r8g8b8:
        return 32;
    }
    throw_unreachable("texture_format_to_bit_depth", 17,
                      "texture_format_bit_depth(const graphics::TextureFormat format)");
}

}  // namespace orv::graphics
