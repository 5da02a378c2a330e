/*
 * Does the device work behind the Direct3D interfaces: it checks arguments by Direct3D's rules,
 * keeps the targets, buffers and scene flag, and turns raw vertices into coloured batches for the
 * backend. open must succeed before anything else, because adopt_size fills target 0, which clear
 * and submit dereference. The four draw calls differ in where their vertices and indices come from
 * and meet in submit, which needs an open scene. The recorder's cooperative level plays the part
 * of a lost device and gates present and reset.
 */
#include "platform/direct3d9/DeviceCore.h"

#include "platform/direct3d9/Recorder.h"

#include <algorithm>
#include <cstring>

namespace platform::direct3d9 {

namespace {

// Where the parts of a vertex lie, from its flexible vertex format.
struct VertexLayout {
    bool valid = false;
    UINT size = 0;
    // Byte offsets within one vertex; -1 means that the part is absent or, for a texture set, that
    // it has a single float.
    int diffuse = -1;
    int specular = -1;
    int texcoord[2] = {-1, -1};
};

// Walks the parts in the order Direct3D lays them out. Each part present must advance offset, even
// one that is not drawn, or the later offsets shift. With XYZ, DIFFUSE and one two-float texture
// set, diffuse lies at 12, the set at 16, and the size is 24.
VertexLayout layout_of(DWORD fvf) {
    VertexLayout layout;
    if ((fvf & D3DFVF_POSITION_MASK) != D3DFVF_XYZ)
        return layout;  // only untransformed x, y, z positions are drawn here
    UINT offset = 12;
    if (fvf & D3DFVF_NORMAL)
        offset += 12;
    if (fvf & D3DFVF_PSIZE)
        offset += 4;
    if (fvf & D3DFVF_DIFFUSE) {
        layout.diffuse = static_cast<int>(offset);
        offset += 4;
    }
    if (fvf & D3DFVF_SPECULAR) {
        layout.specular = static_cast<int>(offset);
        offset += 4;
    }
    UINT sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (sets > 8)
        return layout;
    for (UINT set = 0; set < sets; ++set) {
        static constexpr UINT k_floats[4] = {2, 3, 4, 1};
        // Two bits per set, from bit 16 up, code its width. Code 0 means two floats, so a format
        // that says nothing about widths gets plain pairs.
        UINT floats = k_floats[(fvf >> (16 + 2 * set)) & 3];
        if (set < 2)
            layout.texcoord[set] = floats >= 2 ? static_cast<int>(offset) : -1;
        offset += 4 * floats;
    }
    layout.size = offset;
    layout.valid = true;
    return layout;
}

// The result is red, green, blue, alpha from 0 to 1: 0x80FF0000 lies in memory as 00 00 FF 80 and
// gives 1, 0, 0 and about 0.502.
void unpack_color(const uint8_t* bytes, float out[4]) {
    // D3DCOLOR in memory: blue, green, red, alpha.
    out[0] = bytes[2] / 255.0f;
    out[1] = bytes[1] / 255.0f;
    out[2] = bytes[0] / 255.0f;
    out[3] = bytes[3] / 255.0f;
}

float saturate(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The fixed-function vertex stage without lights: emissive + ambient x global ambient, the alpha
// of the diffuse source; or the vertex colours unchanged while lighting is off.
void light_vertex(const LightingSetup& lighting, const D3DMATERIAL9& material, const float vertex_diffuse[4],
                  const float vertex_specular[4], DrawVertex& out) {
    // With lighting off the colours are copied as they come, so the caller must already have
    // replaced its negative alpha markers. With lighting on it must leave them in, because the
    // choice of source below reads them.
    if (!lighting.enabled) {
        std::memcpy(out.diffuse, vertex_diffuse, sizeof out.diffuse);
        std::memcpy(out.specular, vertex_specular, sizeof out.specular);
        return;
    }
    // Takes the vertex colour that the source state names, but falls back to the material when the
    // vertex carries no such colour.
    auto source = [&](DWORD which, const D3DCOLORVALUE& from_material, float picked[4]) {
        if (which == D3DMCS_COLOR1 && vertex_diffuse[3] >= 0)
            std::memcpy(picked, vertex_diffuse, 4 * sizeof(float));
        else if (which == D3DMCS_COLOR2 && vertex_specular[3] >= 0)
            std::memcpy(picked, vertex_specular, 4 * sizeof(float));
        else {
            picked[0] = from_material.r;
            picked[1] = from_material.g;
            picked[2] = from_material.b;
            picked[3] = from_material.a;
        }
    };
    float emissive[4], ambient[4], diffuse[4];
    source(lighting.emissive_source, material.Emissive, emissive);
    source(lighting.ambient_source, material.Ambient, ambient);
    source(lighting.diffuse_source, material.Diffuse, diffuse);
    const D3DCOLORVALUE& global = lighting.global_ambient;
    // Emissive 0.2, ambient 0.5 and global ambient 0.8 give 0.2 + 0.4 = 0.6; a sum above 1 is cut
    // to 1.
    out.diffuse[0] = saturate(emissive[0] + ambient[0] * global.r);
    out.diffuse[1] = saturate(emissive[1] + ambient[1] * global.g);
    out.diffuse[2] = saturate(emissive[2] + ambient[2] * global.b);
    out.diffuse[3] = saturate(diffuse[3]);
    std::fill(std::begin(out.specular), std::end(out.specular), 0.0f);  // no lights, no highlights
}

// Rectangles that do not meet come out inverted, not zeroed: 0 to 10 against 20 to 30 gives left
// 20 and right 10. is_empty recognises that, and a further intersect cannot turn it back into an
// area.
RECT intersect(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool is_empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool is_32_bit_texture_format(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_G16R16:
    case D3DFMT_G16R16F:
    case D3DFMT_R32F:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The result is also the index count of an indexed draw. Four triangles need 12 as a list but 6 as
// a strip or fan, where each triangle after the first adds one vertex.
UINT vertices_for_primitives(D3DPRIMITIVETYPE type, UINT primitive_count) {
    switch (type) {
    case D3DPT_POINTLIST:
        return primitive_count;
    case D3DPT_LINELIST:
        return primitive_count * 2;
    case D3DPT_LINESTRIP:
        return primitive_count + 1;
    case D3DPT_TRIANGLELIST:
        return primitive_count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return primitive_count + 2;
    default:
        return 0;
    }
}

DeviceCore::DeviceCore(std::unique_ptr<RenderBackend> backend, const D3DCAPS9& caps)
    : m_backend(std::move(backend)), m_caps(caps) {}

// The device window wins over the focus window. When the backend fails, adopt_size does not run
// and target 0 stays null, so the device must not be used.
HRESULT DeviceCore::open(HWND focus_window, const D3DPRESENT_PARAMETERS& parameters) {
    std::lock_guard guard(m_lock);
    BackBufferSize size;
    HRESULT result = m_backend->open(parameters.hDeviceWindow ? parameters.hDeviceWindow : focus_window,
                                     parameters, &size);
    if (FAILED(result))
        return result;
    return adopt_size(parameters, size);
}

// Shared by open and reset. The surfaces are new objects, so a back buffer that someone still
// holds from before a reset stays alive but is no longer target 0.
HRESULT DeviceCore::adopt_size(const D3DPRESENT_PARAMETERS& parameters, BackBufferSize size) {
    m_parameters = parameters;
    m_back_buffer = std::make_shared<SurfaceResource>();
    m_back_buffer->kind = SurfaceKind::back_buffer;
    m_back_buffer->width = size.width;
    m_back_buffer->height = size.height;
    m_back_buffer->format =
        parameters.BackBufferFormat == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8 : parameters.BackBufferFormat;
    m_depth_stencil.reset();
    if (parameters.EnableAutoDepthStencil) {
        m_depth_stencil = std::make_shared<SurfaceResource>();
        m_depth_stencil->kind = SurfaceKind::depth_stencil;
        m_depth_stencil->width = size.width;
        m_depth_stencil->height = size.height;
        m_depth_stencil->format = parameters.AutoDepthStencilFormat;
    }
    // A reset returns every state to Direct3D's defaults.
    m_state.reset(parameters.EnableAutoDepthStencil != 0);
    m_targets = {m_back_buffer, nullptr, nullptr, nullptr};
    m_stream.reset();
    m_indices.reset();
    m_in_scene = false;
    // Has to come after m_state.reset, which has just put the viewport and scissor back to
    // defaults that know nothing of the new size.
    reset_viewport_and_scissor(*m_back_buffer);
    return m_backend->set_render_target(*m_back_buffer);
}

void DeviceCore::reset_viewport_and_scissor(const SurfaceResource& target) {
    m_state.set_viewport({0, 0, target.width, target.height, 0.0f, 1.0f});
    m_state.set_scissor({0, 0, static_cast<int32_t>(target.width), static_cast<int32_t>(target.height)});
}

// Reads the level without the device lock, so polling it does not wait for a draw on another
// thread.
HRESULT DeviceCore::test_cooperative_level() const { return recorder().cooperative_level.load(); }

// A lost device is refused until the level has moved on from D3DERR_DEVICELOST. A failed attempt
// leaves the level at D3DERR_DEVICENOTRESET, so present keeps failing and the caller has to try
// again; a success from that level returns it to D3D_OK.
HRESULT DeviceCore::reset(const D3DPRESENT_PARAMETERS& parameters) {
    std::lock_guard guard(m_lock);
    HRESULT level = recorder().cooperative_level.load();
    if (level == D3DERR_DEVICELOST)
        return D3DERR_DEVICELOST;
    HRESULT scripted = recorder().reset_result;
    if (FAILED(scripted)) {
        recorder().cooperative_level = D3DERR_DEVICENOTRESET;
        return scripted;
    }
    BackBufferSize size;
    HRESULT result = m_backend->resize(parameters, &size);
    if (FAILED(result)) {
        recorder().cooperative_level = D3DERR_DEVICENOTRESET;
        return result;
    }
    if (level == D3DERR_DEVICENOTRESET)
        recorder().cooperative_level = D3D_OK;
    return adopt_size(parameters, size);
}

HRESULT DeviceCore::present() {
    std::lock_guard guard(m_lock);
    // D3DERR_DEVICENOTRESET is answered as lost too; test_cooperative_level tells the two apart.
    if (recorder().cooperative_level.load() != D3D_OK)
        return D3DERR_DEVICELOST;
    return m_backend->present(m_parameters.PresentationInterval);
}

HRESULT DeviceCore::begin_scene() {
    std::lock_guard guard(m_lock);
    if (m_in_scene)
        return D3DERR_INVALIDCALL;
    m_in_scene = true;
    return D3D_OK;
}

HRESULT DeviceCore::end_scene() {
    std::lock_guard guard(m_lock);
    if (!m_in_scene)
        return D3DERR_INVALIDCALL;
    m_in_scene = false;
    return D3D_OK;
}

// The area cleared is the target cut by the viewport, by the scissor when its test is on, and then
// by each given rectangle. With a 640 x 480 target and a viewport at x 600 that is 100 wide, only
// columns 600 to 639 are cleared. Unlike a draw, it needs no open scene.
HRESULT DeviceCore::clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
    std::lock_guard guard(m_lock);
    flags &= D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
    if (flags == 0 || (count > 0 && !rects))
        return D3DERR_INVALIDCALL;
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !m_depth_stencil)
        return D3DERR_INVALIDCALL;
    const SurfaceResource& target = *m_targets[0];
    if (target.kind == SurfaceKind::texture_level)
        return D3DERR_NOTAVAILABLE;  // see submit
    const D3DVIEWPORT9& viewport = m_state.viewport();
    RECT limit = intersect({0, 0, static_cast<int32_t>(target.width), static_cast<int32_t>(target.height)},
                           {static_cast<int32_t>(viewport.X), static_cast<int32_t>(viewport.Y),
                            static_cast<int32_t>(viewport.X + viewport.Width),
                            static_cast<int32_t>(viewport.Y + viewport.Height)});
    if (m_state.render_state(D3DRS_SCISSORTESTENABLE))
        limit = intersect(limit, m_state.scissor());
    std::vector<RECT> boxes;
    if (count == 0)
        boxes.push_back(limit);
    for (DWORD i = 0; i < count; ++i)
        boxes.push_back(intersect(limit, rects[i]));
    // Boxes cut to nothing are dropped before the backend sees them, and having nothing left to
    // clear counts as success.
    std::erase_if(boxes, is_empty);
    if (boxes.empty())
        return D3D_OK;
    return m_backend->clear(m_state, boxes, flags, color, z, stencil);
}

std::shared_ptr<SurfaceResource> DeviceCore::render_target(DWORD index) const {
    return index < m_targets.size() ? m_targets[index] : nullptr;
}

// The backend hears of slot 0 alone; the others are just remembered, and null empties them. A
// render-target texture level can be bound to slot 0, but clear and submit then answer
// D3DERR_NOTAVAILABLE.
HRESULT DeviceCore::set_render_target(DWORD index, std::shared_ptr<SurfaceResource> surface) {
    std::lock_guard guard(m_lock);
    if (index >= m_targets.size() || index >= m_caps.NumSimultaneousRTs || (index == 0 && !surface))
        return D3DERR_INVALIDCALL;
    if (surface && surface->kind == SurfaceKind::depth_stencil)
        return D3DERR_INVALIDCALL;
    if (surface && surface->kind == SurfaceKind::texture_level &&
        !(surface->texture->usage() & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    m_targets[index] = surface;
    if (index != 0)
        return D3D_OK;
    reset_viewport_and_scissor(*surface);
    return m_backend->set_render_target(*surface);
}

HRESULT DeviceCore::create_texture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                   D3DPOOL pool, std::shared_ptr<TextureResource>* texture) {
    if (!texture)
        return D3DERR_INVALIDCALL;
    // One level is all this device stores; Direct3D's "0 = whole chain" is taken as one level.
    if (width == 0 || height == 0 || levels > 1 || !is_32_bit_texture_format(format) ||
        width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    *texture = std::make_shared<TextureResource>(width, height, format, usage, pool);
    return D3D_OK;
}

// fvf_or_format holds the vertex format of a vertex buffer or the index format of an index buffer.
// Checking the latter here lets draw_indexed take anything but D3DFMT_INDEX16 as four-byte
// indices.
HRESULT DeviceCore::create_buffer(bool index_buffer, UINT length, DWORD usage, DWORD fvf_or_format, D3DPOOL pool,
                                  std::shared_ptr<BufferResource>* buffer) {
    if (!buffer || length == 0)
        return D3DERR_INVALIDCALL;
    if (index_buffer && fvf_or_format != D3DFMT_INDEX16 && fvf_or_format != D3DFMT_INDEX32)
        return D3DERR_INVALIDCALL;
    *buffer = std::make_shared<BufferResource>(index_buffer, length, usage, fvf_or_format, pool);
    return D3D_OK;
}

HRESULT DeviceCore::set_stream_source(std::shared_ptr<BufferResource> buffer, UINT offset, UINT stride) {
    std::lock_guard guard(m_lock);
    m_stream = std::move(buffer);
    m_stream_offset = offset;
    m_stream_stride = stride;
    return D3D_OK;
}

HRESULT DeviceCore::set_indices(std::shared_ptr<BufferResource> buffer, INT base_vertex_index) {
    std::lock_guard guard(m_lock);
    m_indices = std::move(buffer);
    m_base_vertex_index = base_vertex_index;
    return D3D_OK;
}

HRESULT DeviceCore::draw_user(D3DPRIMITIVETYPE type, UINT primitive_count, const void* vertices, UINT stride) {
    std::lock_guard guard(m_lock);
    // Null is refused before the stream is unbound, whereas a draw that submit turns down has
    // already lost it.
    if (!vertices)
        return D3DERR_INVALIDCALL;
    // Direct3D unbinds stream 0 after a user-pointer draw.
    m_stream.reset();
    return submit(type, primitive_count, static_cast<const uint8_t*>(vertices), stride, 0,
                  vertices_for_primitives(type, primitive_count), false);
}

namespace {

// Copies indices, refusing any outside [first, first + count): nothing reads past the vertices.
bool gather_indices(const void* source, D3DFORMAT format, UINT element_count, INT base, UINT first, UINT count,
                    std::vector<uint32_t>& out) {
    out.resize(element_count);
    for (UINT i = 0; i < element_count; ++i) {
        // Signed 64-bit arithmetic keeps a negative base from wrapping around. Index 7 with base
        // 10 and first 16 becomes 17 and is stored as 1, because submit puts vertex first at place
        // 0 of the batch.
        int64_t index = format == D3DFMT_INDEX16 ? static_cast<const uint16_t*>(source)[i]
                                                 : static_cast<const uint32_t*>(source)[i];
        index += base;
        if (index < first || index >= static_cast<int64_t>(first) + count)
            return false;
        out[i] = static_cast<uint32_t>(index - first);
    }
    return true;
}

}  // namespace

// The vertices pointer stands for vertex 0, not for min_vertex_index. The lengths of both arrays
// are unknown here, so the caller must provide all the indices the primitives need and vertices up
// to min_vertex_index + vertex_count.
HRESULT DeviceCore::draw_indexed_user(D3DPRIMITIVETYPE type, UINT min_vertex_index, UINT vertex_count,
                                      UINT primitive_count, const void* indices, D3DFORMAT index_format,
                                      const void* vertices, UINT stride) {
    std::lock_guard guard(m_lock);
    if (!vertices || !indices || (index_format != D3DFMT_INDEX16 && index_format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    // Direct3D unbinds stream 0 and the indices after an indexed user-pointer draw.
    m_stream.reset();
    m_indices.reset();
    if (!gather_indices(indices, index_format, vertices_for_primitives(type, primitive_count), 0,
                        min_vertex_index, vertex_count, m_batch.indices))
        return D3DERR_INVALIDCALL;
    return submit(type, primitive_count, static_cast<const uint8_t*>(vertices), stride, min_vertex_index,
                  vertex_count, true);
}

HRESULT DeviceCore::draw(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count) {
    std::lock_guard guard(m_lock);
    if (!m_stream || m_stream_stride == 0)
        return D3DERR_INVALIDCALL;
    // 64-bit arithmetic keeps a large start_vertex from wrapping to a small end. With offset 0,
    // stride 24 and start 2, one list triangle ends at (2 + 3) x 24 = 120 bytes.
    uint64_t end = m_stream_offset + (uint64_t(start_vertex) + vertices_for_primitives(type, primitive_count)) *
                                         m_stream_stride;
    if (end > m_stream->length())
        return D3DERR_INVALIDCALL;
    return submit(type, primitive_count, m_stream->data() + m_stream_offset, m_stream_stride, start_vertex,
                  vertices_for_primitives(type, primitive_count), false);
}

HRESULT DeviceCore::draw_indexed(D3DPRIMITIVETYPE type, INT base_vertex_index, UINT min_vertex_index,
                                 UINT vertex_count, UINT start_index, UINT primitive_count) {
    std::lock_guard guard(m_lock);
    if (!m_stream || !m_indices || m_stream_stride == 0)
        return D3DERR_INVALIDCALL;
    D3DFORMAT format = m_indices->fvf_or_format();
    UINT index_size = format == D3DFMT_INDEX16 ? 2 : 4;
    UINT element_count = vertices_for_primitives(type, primitive_count);
    if ((uint64_t(start_index) + element_count) * index_size > m_indices->length())
        return D3DERR_INVALIDCALL;
    // An offset past the end would wrap the unsigned subtraction, so it is held to the length and
    // leaves no vertices. A 100-byte buffer with offset 4 and stride 24 has 96 / 24 = 4.
    UINT available = (m_stream->length() - std::min(m_stream->length(), m_stream_offset)) / m_stream_stride;
    int64_t first = int64_t(min_vertex_index) + base_vertex_index;
    if (first < 0 || first + vertex_count > available)
        return D3DERR_INVALIDCALL;
    if (!gather_indices(m_indices->data() + uint64_t(start_index) * index_size, format, element_count,
                        base_vertex_index, static_cast<UINT>(first), vertex_count, m_batch.indices))
        return D3DERR_INVALIDCALL;
    return submit(type, primitive_count, m_stream->data() + m_stream_offset, m_stream_stride,
                  static_cast<UINT>(first), vertex_count, true);
}

// The caller holds the lock and, for an indexed draw, has already put indices counted from
// first_vertex into m_batch. Vertices from first_vertex on are copied to the start of the batch,
// so both sides must use the same first vertex.
HRESULT DeviceCore::submit(D3DPRIMITIVETYPE type, UINT primitive_count, const uint8_t* vertices, UINT stride,
                           UINT first_vertex, UINT vertex_count, bool indexed) {
    if (!m_in_scene)
        return D3DERR_INVALIDCALL;
    UINT element_count = vertices_for_primitives(type, primitive_count);
    if (element_count == 0 || primitive_count > m_caps.MaxPrimitiveCount)
        return D3DERR_INVALIDCALL;
    VertexLayout layout = layout_of(m_state.fvf());
    // A larger stride just skips bytes between vertices; a smaller one would make the last vertex
    // read past its end.
    if (!layout.valid || stride < layout.size)
        return D3DERR_INVALIDCALL;
    // No backend draws into textures (nothing in the program renders to one): refuse the work
    // rather than report it done.
    if (m_targets[0]->kind == SurfaceKind::texture_level)
        return D3DERR_NOTAVAILABLE;
    // The checks stand before this line, so a backend that draws nothing still reports the same
    // errors as one that does.
    if (!m_backend->draws_pixels())
        return D3D_OK;

    DrawBatch& batch = m_batch;
    batch.type = type;
    batch.element_count = element_count;
    // m_batch keeps its contents between draws, so the indices of an earlier indexed draw would
    // otherwise go to the backend again.
    if (!indexed)
        batch.indices.clear();
    batch.vertices.resize(vertex_count);
    LightingSetup lighting = m_state.lighting();
    const D3DMATERIAL9& material = m_state.material();
    for (UINT i = 0; i < vertex_count; ++i) {
        const uint8_t* in = vertices + std::size_t(first_vertex + i) * stride;
        DrawVertex& out = batch.vertices[i];
        std::memcpy(out.position, in, sizeof out.position);
        // A negative alpha marks "the vertex has no such colour" for the material sources.
        float diffuse[4] = {1, 1, 1, layout.diffuse >= 0 ? 0.0f : -1.0f};
        float specular[4] = {0, 0, 0, layout.specular >= 0 ? 0.0f : -1.0f};
        if (layout.diffuse >= 0)
            unpack_color(in + layout.diffuse, diffuse);
        if (layout.specular >= 0)
            unpack_color(in + layout.specular, specular);
        // With lighting off there is no material to fall back on, so the markers become defaults:
        // opaque white for diffuse, black with zero alpha for specular.
        float vertex_diffuse[4] = {diffuse[0], diffuse[1], diffuse[2], diffuse[3] < 0 ? 1.0f : diffuse[3]};
        float vertex_specular[4] = {specular[0], specular[1], specular[2], specular[3] < 0 ? 0.0f : specular[3]};
        if (lighting.enabled)
            light_vertex(lighting, material, diffuse, specular, out);
        else
            light_vertex(lighting, material, vertex_diffuse, vertex_specular, out);
        for (int set = 0; set < 2; ++set) {
            if (layout.texcoord[set] >= 0)
                std::memcpy(out.texcoord[set], in + layout.texcoord[set], 2 * sizeof(float));
            else
                out.texcoord[set][0] = out.texcoord[set][1] = 0.0f;
        }
    }
    return m_backend->draw(m_state, batch);
}

Image DeviceCore::read_back() {
    std::lock_guard guard(m_lock);
    return m_backend->read_back();
}

}  // namespace platform::direct3d9
