#pragma once
#include "platform/direct3d9/Direct3D9.h"

#include <array>
#include <cstdint>
#include <memory>

namespace platform::direct3d9 {

class TextureResource;

// What changed since the backend last looked, one bit per group of backend state.
enum DirtyBits : uint32_t {
    k_dirty_depth = 1u << 0,
    k_dirty_stencil = 1u << 1,
    k_dirty_raster = 1u << 2,  // cull and fill mode
    k_dirty_blend = 1u << 3,
    k_dirty_color_mask = 1u << 4,
    k_dirty_scissor = 1u << 5,
    k_dirty_viewport = 1u << 6,
    k_dirty_transform = 1u << 7,
    k_dirty_lighting = 1u << 8,
    k_dirty_stages = 1u << 9,    // texture-stage operations, arguments, texture factor
    k_dirty_textures = 1u << 10,  // bound textures and their sampler states
    k_dirty_all = 0xFFFFFFFFu,
};

// One texture stage as the pixel pipeline evaluates it, after the rule that a stage reading a
// texture where none is bound passes the previous result through.
struct StageSetup {
    uint8_t color_op = 0;
    uint8_t color_args[3] = {};  // argument 0 (multiply-add, lerp), 1, 2
    uint8_t alpha_op = 0;
    uint8_t alpha_args[3] = {};
    uint8_t texcoord_set = 0;
    bool textured = false;
    friend bool operator==(const StageSetup&, const StageSetup&) = default;
};

struct CombinerSetup {
    std::array<StageSetup, 8> stages;
    uint8_t stage_count = 0;  // stages before the first disabled one
    friend bool operator==(const CombinerSetup&, const CombinerSetup&) = default;
};

struct LightingSetup {
    bool enabled = false;  // false: vertex colours pass through
    D3DCOLORVALUE emissive;   // the material's, or taken per vertex when the source says so
    D3DCOLORVALUE ambient;    // material ambient (before the global ambient)
    D3DCOLORVALUE global_ambient;
    DWORD diffuse_source = D3DMCS_MATERIAL;
    DWORD ambient_source = D3DMCS_MATERIAL;
    DWORD emissive_source = D3DMCS_MATERIAL;
    float material_diffuse_alpha = 0;
};

// The fixed-function state of one device, backend-neutral: tables indexed by Direct3D's numbers,
// starting from Direct3D's defaults. Setters range-check, skip unchanged values and mark dirty
// bits; backends read the state at draw time and clear the bits they have applied.
class StateTracker {
public:
    static constexpr DWORD k_render_state_count = 256;
    static constexpr DWORD k_sampler_count = 16;
    static constexpr DWORD k_sampler_state_count = 14;
    static constexpr DWORD k_stage_count = 8;
    static constexpr DWORD k_stage_state_count = 33;

    StateTracker();

    // Direct3D's state at device creation and after a reset. auto_depth: the device has a depth buffer.
    void reset(bool auto_depth);

    bool set_render_state(DWORD state, DWORD value);
    bool render_state(DWORD state, DWORD* value) const;
    DWORD render_state(DWORD state) const { return state < k_render_state_count ? m_render_states[state] : 0; }

    bool set_sampler_state(DWORD sampler, DWORD type, DWORD value);
    bool sampler_state(DWORD sampler, DWORD type, DWORD* value) const;
    DWORD sampler_state(DWORD sampler, DWORD type) const { return m_sampler_states[sampler][type]; }

    bool set_texture_stage_state(DWORD stage, DWORD type, DWORD value);
    bool texture_stage_state(DWORD stage, DWORD type, DWORD* value) const;

    bool set_texture(DWORD stage, std::shared_ptr<TextureResource> texture);
    const std::shared_ptr<TextureResource>& texture(DWORD stage) const { return m_textures[stage]; }

    bool set_transform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX& matrix);
    bool transform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const;
    void set_material(const D3DMATERIAL9& material);
    const D3DMATERIAL9& material() const { return m_material; }
    void set_viewport(const D3DVIEWPORT9& viewport);
    const D3DVIEWPORT9& viewport() const { return m_viewport; }
    void set_scissor(const RECT& rect);
    const RECT& scissor() const { return m_scissor; }
    void set_fvf(DWORD fvf) { m_fvf = fvf; }
    DWORD fvf() const { return m_fvf; }

    // world x view x projection, for row vectors.
    D3DMATRIX world_view_projection() const;
    CombinerSetup combiner() const;
    LightingSetup lighting() const;

    uint32_t dirty() const { return m_dirty; }
    void mark_dirty(uint32_t bits) { m_dirty |= bits; }
    void clear_dirty(uint32_t bits) { m_dirty &= ~bits; }

private:
    static uint32_t dirty_bits_for_render_state(DWORD state);

    std::array<DWORD, k_render_state_count> m_render_states{};
    std::array<std::array<DWORD, k_sampler_state_count>, k_sampler_count> m_sampler_states{};
    std::array<std::array<DWORD, k_stage_state_count>, k_stage_count> m_stage_states{};
    std::array<std::shared_ptr<TextureResource>, k_sampler_count> m_textures;
    D3DMATRIX m_world;
    D3DMATRIX m_view;
    D3DMATRIX m_projection;
    D3DMATERIAL9 m_material;
    D3DVIEWPORT9 m_viewport;
    RECT m_scissor;
    DWORD m_fvf = 0;
    uint32_t m_dirty = k_dirty_all;
};

D3DMATRIX identity_matrix();
D3DMATRIX multiply(const D3DMATRIX& a, const D3DMATRIX& b);
D3DCOLORVALUE color_value(D3DCOLOR color);

}  // namespace platform::direct3d9
