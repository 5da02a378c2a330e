#pragma once
#include "orv/graphics/Enumerations.h"
#include "orv/image/Color4.h"

#include <array>
#include <cstdint>

// What both renderer plug-ins share beyond the contract: the tables that turn engine render- and
// sampler-state ids into Direct3D numbers, the per-device caches that keep repeated settings
// away from Direct3D, and the small conversions of colours, lock flags and vertex formats.
// Compiled into the plug-ins only; the program never talks to Direct3D.
namespace orv::graphics {

enum class NativeInterface { direct3d9, direct3d8 };

// An engine id without a Direct3D state or value.
inline constexpr uint32_t k_no_native_state = 0xFFFFFFFFu;

// Engine id -> Direct3D number, for states and for their values; unlisted entries k_no_native_state.
struct NativeStateTable {
    static constexpr uint32_t k_size = 256;
    std::array<uint32_t, k_size> states;
    std::array<uint32_t, k_size> values;
};

// Built on first use. The Direct3D 8 render table has no state for ids 16-19 (no colour write
// enables 1-3, no scissor test); its sampler table maps every id to a texture-stage state.
const NativeStateTable& render_state_table(NativeInterface native);
const NativeStateTable& sampler_state_table(NativeInterface native);

// The Direct3D 9 sampler-state ids below this are sampler states, the rest texture-stage states.
inline constexpr uint32_t k_first_texture_stage_state_id = 7;

// Engine value ids last set, per render state and per stage and sampler state, and the native
// texture last bound per stage. Everything starts unknown (construction, release, restore).
class DeviceStateCaches {
public:
    static constexpr uint32_t k_size = NativeStateTable::k_size;
    static constexpr uint32_t k_stage_count = 16;
    static constexpr uint32_t k_unknown = 0xFFFFFFFFu;

    DeviceStateCaches() { reset(); }

    void reset();

    // True when the setting must reach the device: ids in range and a value other than the one
    // cached, which is then remembered. State, value and stage ids come from effect files, so
    // anything outside the tables is ignored rather than written past them.
    bool update_render_state(uint32_t state, uint32_t value);
    bool update_sampler_state(uint32_t stage, uint32_t state, uint32_t value);
    // The same for the texture of a stage (null = none).
    bool update_texture(uint32_t stage, const void* native_texture);

private:
    std::array<uint32_t, k_size> m_render_states;
    std::array<std::array<uint32_t, k_size>, k_stage_count> m_sampler_states;
    std::array<const void*, k_stage_count> m_textures;
};

// A float truncated toward zero as the x86 conversion does it: values outside the 32-bit range
// and NaN give INT32_MIN (the conversion of C++ would be undefined there).
int32_t truncate_to_int32(float value);

// Each channel times 255, truncated, low 8 bits: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
uint32_t pack_color(const image::Color4<float>& color);

// LockFlags to Direct3D lock flags (the same in Direct3D 8 and 9).
uint32_t native_lock_flags(uint32_t lock_flags);

// The Direct3D flexible vertex format of an engine vertex format: untransformed position for bit
// 1, diffuse colour for bit 32, and one two-float texture set when set 0 is present.
uint32_t fixed_function_vertex_format(uint32_t vertex_format);
// What the user-pointer draws describe: position and colour as above, always one two-float set.
uint32_t draw_vertex_format(uint32_t vertex_format);

// Bits per pixel of a TextureFormat: 32 for each; another value raises the unreachable point.
uint8_t texture_format_bit_depth(TextureFormat format);

}  // namespace orv::graphics
