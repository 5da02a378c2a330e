/*
 * Stores the fixed-function state a Direct3D device is given and turns it into forms a backend can
 * draw from. Setters write into tables and collect bits in m_dirty; nothing here clears them
 * except clear_dirty, which the backend calls for what it has applied. At draw time combiner,
 * lighting and world_view_projection compute their results afresh from the tables, so they hold no
 * cached copy that could go stale. The bound textures are shared references, which keeps a texture
 * alive while it is set here.
 */
#include "platform/direct3d9/StateTracker.h"

#include "platform/direct3d9/Resources.h"

namespace platform::direct3d9 {

D3DMATRIX identity_matrix() {
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

// With row vectors the left matrix acts first, so multiply(a, b) applies a and then b.
D3DMATRIX multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// D3DCOLOR packs alpha, red, green and blue from the top byte down. 0x80FF4000 becomes red 1.0,
// green 64 / 255 = 0.251, blue 0 and alpha 128 / 255 = 0.502.
D3DCOLORVALUE color_value(D3DCOLOR color) {
    return {((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
            (color >> 24) / 255.0f};
}

// Assumes a depth buffer; a device without one has to call reset(false) to start with the depth
// test off.
StateTracker::StateTracker() { reset(true); }

// The viewport and scissor rectangle keep their values, as nothing here knows the size of the
// target; the caller has to set them.
void StateTracker::reset(bool auto_depth) {
    // States not listed below stay zero, which leaves alpha blending, the stencil test and the
    // scissor test off.
    m_render_states.fill(0);
    auto& rs = m_render_states;
    rs[D3DRS_ZENABLE] = auto_depth ? D3DZB_TRUE : D3DZB_FALSE;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = TRUE;
    rs[D3DRS_LASTPIXEL] = TRUE;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILMASK] = 0xFFFFFFFFu;
    rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFFu;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    rs[D3DRS_CLIPPING] = TRUE;
    rs[D3DRS_LIGHTING] = TRUE;
    rs[D3DRS_COLORVERTEX] = TRUE;
    rs[D3DRS_LOCALVIEWER] = TRUE;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRS_COLORWRITEENABLE] = 0xF;
    rs[D3DRS_COLORWRITEENABLE1] = 0xF;
    rs[D3DRS_COLORWRITEENABLE2] = 0xF;
    rs[D3DRS_COLORWRITEENABLE3] = 0xF;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;

    for (auto& sampler : m_sampler_states) {
        sampler.fill(0);
        sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        sampler[D3DSAMP_MAXANISOTROPY] = 1;
    }
    for (DWORD stage = 0; stage < k_stage_count; ++stage) {
        auto& s = m_stage_states[stage];
        s.fill(0);
        // Only stage 0 starts enabled, so combiner yields one stage: texture times current, where
        // current at stage 0 means the vertex's diffuse colour.
        s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        s[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        s[D3DTSS_RESULTARG] = D3DTA_CURRENT;
        s[D3DTSS_TEXCOORDINDEX] = stage;
    }
    // Drops the references, so a texture held only by the tracker is destroyed here and queues its
    // backend name.
    for (auto& texture : m_textures)
        texture.reset();
    m_world = m_view = m_projection = identity_matrix();
    m_material = D3DMATERIAL9{};
    m_fvf = 0;
    // The setters skip values equal to the stored ones, so without this a backend still holding
    // older state would never be told about the defaults.
    m_dirty = k_dirty_all;
}

// Groups states the way a backend applies them together. A backend that starts to use a state from
// the default branch needs a case for it here, or changes to that state will not reach it.
uint32_t StateTracker::dirty_bits_for_render_state(DWORD state) {
    switch (state) {
    case D3DRS_ZENABLE:
    case D3DRS_ZWRITEENABLE:
    case D3DRS_ZFUNC:
        return k_dirty_depth;
    case D3DRS_STENCILENABLE:
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
    case D3DRS_STENCILFUNC:
    case D3DRS_STENCILREF:
    case D3DRS_STENCILMASK:
    case D3DRS_STENCILWRITEMASK:
        return k_dirty_stencil;
    case D3DRS_CULLMODE:
    case D3DRS_FILLMODE:
    case D3DRS_DITHERENABLE:
        return k_dirty_raster;
    case D3DRS_ALPHABLENDENABLE:
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_BLENDOP:
        return k_dirty_blend;
    case D3DRS_COLORWRITEENABLE:
        return k_dirty_color_mask;
    case D3DRS_SCISSORTESTENABLE:
        return k_dirty_scissor;
    case D3DRS_LIGHTING:
    case D3DRS_AMBIENT:
    case D3DRS_COLORVERTEX:
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
        return k_dirty_lighting;
    case D3DRS_TEXTUREFACTOR:
        return k_dirty_stages;
    default:
        return 0;  // kept for the getters only: nothing draws differently
    }
}

// Returns false only for a number outside the table. An unchanged value still returns true but
// adds no dirty bit, so repeated calls cost the backend nothing.
bool StateTracker::set_render_state(DWORD state, DWORD value) {
    if (state >= k_render_state_count)
        return false;
    if (m_render_states[state] != value) {
        m_render_states[state] = value;
        m_dirty |= dirty_bits_for_render_state(state);
    }
    return true;
}

bool StateTracker::render_state(DWORD state, DWORD* value) const {
    if (state >= k_render_state_count || !value)
        return false;
    *value = m_render_states[state];
    return true;
}

bool StateTracker::set_sampler_state(DWORD sampler, DWORD type, DWORD value) {
    if (sampler >= k_sampler_count || type >= k_sampler_state_count)
        return false;
    if (m_sampler_states[sampler][type] != value) {
        m_sampler_states[sampler][type] = value;
        // One bit covers all samplers, so the backend has to find out for itself which one
        // changed.
        m_dirty |= k_dirty_textures;
    }
    return true;
}

// On failure the caller's value is left untouched, as in the other getters that take a pointer.
bool StateTracker::sampler_state(DWORD sampler, DWORD type, DWORD* value) const {
    if (sampler >= k_sampler_count || type >= k_sampler_state_count || !value)
        return false;
    *value = m_sampler_states[sampler][type];
    return true;
}

bool StateTracker::set_texture_stage_state(DWORD stage, DWORD type, DWORD value) {
    if (stage >= k_stage_count || type >= k_stage_state_count)
        return false;
    if (m_stage_states[stage][type] != value) {
        m_stage_states[stage][type] = value;
        m_dirty |= k_dirty_stages;
    }
    return true;
}

bool StateTracker::texture_stage_state(DWORD stage, DWORD type, DWORD* value) const {
    if (stage >= k_stage_count || type >= k_stage_state_count || !value)
        return false;
    *value = m_stage_states[stage][type];
    return true;
}

// Takes all 16 samplers, though combiner looks only at the first eight. The comparison is by
// pointer: binding the same texture again sets no bit even if its pixels changed, as the texture
// tracks that itself in m_changed.
bool StateTracker::set_texture(DWORD stage, std::shared_ptr<TextureResource> texture) {
    if (stage >= k_sampler_count)
        return false;
    if (m_textures[stage] != texture) {
        m_textures[stage] = std::move(texture);
        m_dirty |= k_dirty_textures | k_dirty_stages;  // the no-texture rule depends on it
    }
    return true;
}

// Knows one world, one view and one projection matrix; any other transform, such as a texture
// matrix, returns false and changes nothing. Unlike the state setters, it marks the bit without
// comparing.
bool StateTracker::set_transform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX& matrix) {
    D3DMATRIX* target = state == D3DTS_WORLD        ? &m_world
                        : state == D3DTS_VIEW       ? &m_view
                        : state == D3DTS_PROJECTION ? &m_projection
                                                    : nullptr;
    if (!target)
        return false;
    *target = matrix;
    m_dirty |= k_dirty_transform;
    return true;
}

bool StateTracker::transform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const {
    const D3DMATRIX* source = state == D3DTS_WORLD        ? &m_world
                              : state == D3DTS_VIEW       ? &m_view
                              : state == D3DTS_PROJECTION ? &m_projection
                                                          : nullptr;
    if (!source || !matrix)
        return false;
    *matrix = *source;
    return true;
}

void StateTracker::set_material(const D3DMATERIAL9& material) {
    m_material = material;
    m_dirty |= k_dirty_lighting;
}

void StateTracker::set_viewport(const D3DVIEWPORT9& viewport) {
    m_viewport = viewport;
    m_dirty |= k_dirty_viewport | k_dirty_transform;  // the pixel-centre fix-up uses its size
}

void StateTracker::set_scissor(const RECT& rect) {
    m_scissor = rect;
    m_dirty |= k_dirty_scissor;
}

// World stands leftmost because it has to act on the row vector first, then view, then projection.
D3DMATRIX StateTracker::world_view_projection() const {
    return multiply(multiply(m_world, m_view), m_projection);
}

namespace {

// Argument 0 is read only by the three-operand operations. D3DTOP_MODULATE falls to the default
// branch and so uses arguments 1 and 2 but not 0.
bool op_uses_argument(DWORD op, int argument) {
    switch (op) {
    case D3DTOP_DISABLE:
        return false;
    case D3DTOP_SELECTARG1:
        return argument == 1;
    case D3DTOP_SELECTARG2:
        return argument == 2;
    case D3DTOP_MULTIPLYADD:
    case D3DTOP_LERP:
        return true;
    default:
        return argument != 0;
    }
}

// Unused arguments are skipped, since they may still hold D3DTA_TEXTURE from the defaults. The
// mask strips modifiers: a complemented texture, 0x12, becomes 0x02 and still counts as a read.
bool reads_texture(DWORD op, const uint8_t (&args)[3]) {
    for (int i = 0; i < 3; ++i)
        if (op_uses_argument(op, i) && (args[i] & D3DTA_SELECTMASK) == D3DTA_TEXTURE)
            return true;
    return false;
}

}  // namespace

// Copies the stages up to the first disabled one and rewrites those that lack a texture. Stages
// past the end keep their zero defaults, so leftover state there cannot make two equal setups
// compare as different.
CombinerSetup StateTracker::combiner() const {
    CombinerSetup setup;
    for (DWORD stage = 0; stage < k_stage_count; ++stage) {
        const auto& s = m_stage_states[stage];
        // The first disabled colour operation ends the chain, even if later stages are enabled.
        // Zero is not a valid operation and ends it as well.
        if (s[D3DTSS_COLOROP] == D3DTOP_DISABLE || s[D3DTSS_COLOROP] == 0)
            break;
        StageSetup& out = setup.stages[stage];
        out.color_op = static_cast<uint8_t>(s[D3DTSS_COLOROP]);
        out.color_args[0] = static_cast<uint8_t>(s[D3DTSS_COLORARG0]);
        out.color_args[1] = static_cast<uint8_t>(s[D3DTSS_COLORARG1]);
        out.color_args[2] = static_cast<uint8_t>(s[D3DTSS_COLORARG2]);
        // An enabled colour stage with a disabled alpha operation keeps the alpha it received.
        out.alpha_op = static_cast<uint8_t>(s[D3DTSS_ALPHAOP] == D3DTOP_DISABLE ? D3DTOP_SELECTARG1 : s[D3DTSS_ALPHAOP]);
        out.alpha_args[0] = static_cast<uint8_t>(s[D3DTSS_ALPHAARG0]);
        out.alpha_args[1] = static_cast<uint8_t>(s[D3DTSS_ALPHAOP] == D3DTOP_DISABLE ? D3DTA_CURRENT : s[D3DTSS_ALPHAARG1]);
        out.alpha_args[2] = static_cast<uint8_t>(s[D3DTSS_ALPHAARG2]);
        // The upper bits select generated coordinates and are dropped here: 0x10002 gives set 2.
        out.texcoord_set = static_cast<uint8_t>(s[D3DTSS_TEXCOORDINDEX] & 7);
        bool bound = m_textures[stage] != nullptr;
        bool color_reads = reads_texture(out.color_op, out.color_args);
        // Tests the adjusted alpha values, so a disabled alpha operation whose stored argument is
        // still D3DTA_TEXTURE does not count as a read.
        bool alpha_reads = reads_texture(out.alpha_op, out.alpha_args);
        // A stage that reads a texture where none is bound passes the previous result through.
        if (!bound && color_reads) {
            // Colour and alpha are replaced separately, since one may read the texture while the
            // other does not. For the default stage 0 with nothing bound, both end up selecting
            // current, and the vertex colour comes through.
            out.color_op = D3DTOP_SELECTARG1;
            out.color_args[1] = D3DTA_CURRENT;
        }
        if (!bound && alpha_reads) {
            out.alpha_op = D3DTOP_SELECTARG1;
            out.alpha_args[1] = D3DTA_CURRENT;
        }
        // A texture that is bound but read by neither operation is not sampled.
        out.textured = bound && (color_reads || alpha_reads);
        setup.stage_count = static_cast<uint8_t>(stage + 1);
    }
    return setup;
}

LightingSetup StateTracker::lighting() const {
    LightingSetup setup;
    setup.enabled = m_render_states[D3DRS_LIGHTING] != 0;
    setup.emissive = m_material.Emissive;
    setup.ambient = m_material.Ambient;
    setup.global_ambient = color_value(m_render_states[D3DRS_AMBIENT]);
    // With vertex colours off, each source falls back to the material, whatever the source states
    // say.
    bool color_vertex = m_render_states[D3DRS_COLORVERTEX] != 0;
    setup.diffuse_source = color_vertex ? m_render_states[D3DRS_DIFFUSEMATERIALSOURCE] : D3DMCS_MATERIAL;
    setup.ambient_source = color_vertex ? m_render_states[D3DRS_AMBIENTMATERIALSOURCE] : D3DMCS_MATERIAL;
    setup.emissive_source = color_vertex ? m_render_states[D3DRS_EMISSIVEMATERIALSOURCE] : D3DMCS_MATERIAL;
    // Diffuse contributes only its alpha here: the tracker keeps no lights for its colour to be
    // multiplied with, while a lit vertex takes its alpha from diffuse.
    setup.material_diffuse_alpha = m_material.Diffuse.a;
    return setup;
}

}  // namespace platform::direct3d9
