/*
 * Implements the Direct3D 9 COM interfaces as wrappers around a device core that does the real
 * work. Direct3DCreate9 builds the root object, its CreateDevice opens a core and wraps it in a
 * device, and the device wraps the core's resources as textures, buffers and surfaces. Interface
 * pointers passed back in are cast to the wrapper classes, and only the shared resource inside
 * goes on to the core. Calls that use the core's state object directly hold the core's lock. The
 * backend must be selected before Direct3DCreate9, because the root object keeps the value it read
 * then.
 */
#include "platform/direct3d9/Direct3D9Objects.h"

#include "platform/direct3d9/Adapters.h"
#include "platform/direct3d9/OpenGlBackend.h"
#include "platform/direct3d9/RecordingBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::direct3d9 {

namespace {

Backend g_backend = Backend::opengl;

// Turns an interface pointer from the application into the wrapper class behind it. The result is
// null both for a null pointer and for an object of another class, so a caller that must tell
// these apart, such as SetRenderTarget, also tests the original pointer.
template <class Object>
Object* object_of(IUnknown* pointer) {
    return pointer ? dynamic_cast<Object*>(pointer) : nullptr;
}

}  // namespace

// Affects root objects created from now on; existing ones keep their backend. Call logging is
// switched to match: on for recording, off for anything else.
void select_backend(Backend backend) {
    g_backend = backend;
    recorder().set_logging(backend == Backend::recording);
}

Backend selected_backend() { return g_backend; }

std::unique_ptr<RenderBackend> make_backend(Backend backend) {
    if (backend == Backend::recording)
        return std::make_unique<RecordingBackend>();
    // Any value other than recording ends up here, so a new enumerator gets OpenGL until it has
    // its own branch.
    return std::make_unique<OpenGlBackend>();
}

// Packs the four bytes of a pixel with the first byte lowest, so blue, green, red, alpha in memory
// reads as 0xAARRGGBB whatever the host's byte order. The caller must keep x below width and y
// below the number of stored rows.
uint32_t Image::pixel(uint32_t x, uint32_t y) const {
    // Rows follow each other without padding. With width 4, pixel (1, 2) is number 2 * 4 + 1 = 9
    // and starts at byte 36; bytes 10 20 30 FF there give 0xFF302010.
    const uint8_t* p = &bgra[(std::size_t(y) * width + x) * 4];
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Returns a default Image when the pointer is null or the device is not a Device9.
Image read_back_buffer(IDirect3DDevice9* device) {
    Device9* object = object_of<Device9>(device);
    return object ? object->core().read_back() : Image{};
}

// --- device children ---

template <class Interface>
DeviceChild<Interface>::DeviceChild(Device9* device, std::string label) : m_device(device), m_label(std::move(label)) {
    // This reference keeps the device, and with it the core, alive until the child is gone, even
    // after the application has released its own device pointer.
    m_device->AddRef();
}

template <class Interface>
DeviceChild<Interface>::~DeviceChild() {
    // Derived members are already destroyed when this body runs, so the child's resource handle is
    // dropped before the device reference. If that was the last reference, the device ends inside
    // this call.
    m_device->Release();
}

template <class Interface>
HRESULT DeviceChild<Interface>::GetDevice(IDirect3DDevice9** device) {
    if (!device)
        return D3DERR_INVALIDCALL;
    // The caller receives its own reference and must release it, as COM requires for returned
    // interfaces.
    m_device->AddRef();
    *device = m_device;
    return D3D_OK;
}

Texture9::Texture9(Device9* device, std::shared_ptr<TextureResource> resource)
    : DeviceChild(device, next_label("texture")), m_resource(std::move(resource)) {}

HRESULT Texture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (level != 0 || !desc)
        return D3DERR_INVALIDCALL;
    *desc = m_resource->desc();
    return D3D_OK;
}

// Wraps level 0 in a new Surface9 on each call, so two calls return different pointers and each
// must be released.
HRESULT Texture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
    log_call("Texture::GetSurfaceLevel", this, level);
    if (level != 0 || !surface)
        return D3DERR_INVALIDCALL;
    *surface = new Surface9(m_device, level_surface(m_resource));
    return D3D_OK;
}

HRESULT Texture9::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    // Logged before the level check, so refused calls show up too. The log arguments read the
    // rectangle's fields, which is why a null rectangle, meaning the whole level, needs its own
    // branch.
    if (rect)
        log_call("Texture::LockRect", this, level, rect->left, rect->top, rect->right, rect->bottom, Hex{flags});
    else
        log_call("Texture::LockRect", this, level, "null", Hex{flags});
    if (level != 0)
        return D3DERR_INVALIDCALL;
    return m_resource->lock(locked, rect, flags);
}

HRESULT Texture9::UnlockRect(UINT level) {
    log_call("Texture::UnlockRect", this, level);
    if (level != 0)
        return D3DERR_INVALIDCALL;
    return m_resource->unlock();
}

// Picks the label prefix from the resource kind, so back buffers and depth surfaces can be told
// apart in the log. The resource must not be null. The base is initialized before m_resource, so
// kind is read while the parameter still holds the resource.
Surface9::Surface9(Device9* device, std::shared_ptr<SurfaceResource> resource)
    : DeviceChild(device, next_label(resource->kind == SurfaceKind::back_buffer     ? "back_buffer"
                                     : resource->kind == SurfaceKind::depth_stencil ? "depth_stencil"
                                                                                    : "surface")),
      m_resource(std::move(resource)) {
    recorder().object_created(Recorder::Kind::surface);
}

Surface9::~Surface9() { recorder().object_destroyed(Recorder::Kind::surface); }

HRESULT Surface9::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_resource->desc();
    return D3D_OK;
}

template <class Interface, D3DRESOURCETYPE type>
Buffer9<Interface, type>::Buffer9(Device9* device, std::shared_ptr<BufferResource> resource, std::string label)
    : DeviceChild<Interface>(device, std::move(label)), m_resource(std::move(resource)) {}

// Makes no check of its own: offset, size and flags go to the resource as given, and its result
// comes back unchanged.
template <class Interface, D3DRESOURCETYPE type>
HRESULT Buffer9<Interface, type>::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    log_call("Buffer::Lock", this, offset, size, Hex{flags});
    return m_resource->lock(offset, size, data, flags);
}

template <class Interface, D3DRESOURCETYPE type>
HRESULT Buffer9<Interface, type>::Unlock() {
    log_call("Buffer::Unlock", this);
    return m_resource->unlock();
}

// The members are defined in this file and not in the header, so both buffer types are
// instantiated explicitly for use elsewhere. Another buffer type needs its own line here.
template class Buffer9<IDirect3DVertexBuffer9, D3DRTYPE_VERTEXBUFFER>;
template class Buffer9<IDirect3DIndexBuffer9, D3DRTYPE_INDEXBUFFER>;

// --- device ---

Device9::Device9(std::unique_ptr<DeviceCore> core) : m_core(std::move(core)), m_label(next_label("device")) {
    recorder().object_created(Recorder::Kind::device);
}

// Children hold references on the device, so this runs only after the last texture, buffer and
// surface wrapper is gone. The report goes out before m_core is destroyed.
Device9::~Device9() { recorder().object_destroyed(Recorder::Kind::device); }

HRESULT Device9::TestCooperativeLevel() {
    HRESULT result = m_core->test_cooperative_level();
    log_call("TestCooperativeLevel");
    return result;
}

HRESULT Device9::GetDeviceCaps(D3DCAPS9* caps) {
    log_call("Device::GetDeviceCaps");
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = m_core->caps();
    return D3D_OK;
}

HRESULT Device9::Reset(D3DPRESENT_PARAMETERS* parameters) {
    // Null is refused before logging, because the log line reads the structure's fields.
    if (!parameters)
        return D3DERR_INVALIDCALL;
    log_call("Reset", parameters->BackBufferWidth, parameters->BackBufferHeight, parameters->BackBufferFormat,
             parameters->Windowed, parameters->PresentationInterval);
    return m_core->reset(*parameters);
}

HRESULT Device9::Present(const RECT* source, const RECT* destination, HWND window, const void* dirty) {
    log_call("Present");
    // Only a full present to the device's own window is supported: partial rectangles, another
    // window or a dirty region are refused instead of ignored.
    if (source || destination || window || dirty)
        return D3DERR_INVALIDCALL;
    return m_core->present();
}

HRESULT Device9::GetBackBuffer(UINT swap_chain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) {
    log_call("GetBackBuffer", swap_chain, index, type);
    // There is one swap chain with one back buffer, so both indices must be 0. Success hands out a
    // new wrapper that the caller releases.
    if (swap_chain != 0 || index != 0 || !surface)
        return D3DERR_INVALIDCALL;
    *surface = new Surface9(this, m_core->back_buffer());
    return D3D_OK;
}

HRESULT Device9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                               IDirect3DTexture9** texture, HANDLE* shared) {
    std::shared_ptr<TextureResource> resource;
    // A null output pointer or a shared handle is refused before the core is asked, so no resource
    // is made that could not be returned.
    HRESULT result = texture && !shared ? m_core->create_texture(width, height, levels, usage, format, pool, &resource)
                                        : D3DERR_INVALIDCALL;
    // The wrapper is built before logging so the entry can name the new object. On failure object
    // stays null, no label is used up, and the caller's pointer is set to null.
    Texture9* object = SUCCEEDED(result) ? new Texture9(this, std::move(resource)) : nullptr;
    log_call("CreateTexture", width, height, levels, Hex{usage}, format, pool, object);
    if (texture)
        *texture = object;
    return result;
}

HRESULT Device9::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                    IDirect3DVertexBuffer9** buffer, HANDLE* shared) {
    std::shared_ptr<BufferResource> resource;
    // The first argument tells the core which buffer to make: false for vertex, true for index as
    // in CreateIndexBuffer. The fourth carries the FVF code here and the index format there.
    HRESULT result = buffer && !shared ? m_core->create_buffer(false, length, usage, fvf, pool, &resource)
                                       : D3DERR_INVALIDCALL;
    VertexBuffer9* object =
        SUCCEEDED(result) ? new VertexBuffer9(this, std::move(resource), next_label("vertex_buffer")) : nullptr;
    log_call("CreateVertexBuffer", length, Hex{usage}, Hex{fvf}, pool, object);
    if (buffer)
        *buffer = object;
    return result;
}

HRESULT Device9::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                   IDirect3DIndexBuffer9** buffer, HANDLE* shared) {
    std::shared_ptr<BufferResource> resource;
    HRESULT result = buffer && !shared ? m_core->create_buffer(true, length, usage, format, pool, &resource)
                                       : D3DERR_INVALIDCALL;
    IndexBuffer9* object =
        SUCCEEDED(result) ? new IndexBuffer9(this, std::move(resource), next_label("index_buffer")) : nullptr;
    log_call("CreateIndexBuffer", length, Hex{usage}, format, pool, object);
    if (buffer)
        *buffer = object;
    return result;
}

HRESULT Device9::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
    log_call("SetRenderTarget", index, surface);
    // A null surface is passed on as a null resource, and the core decides whether that is allowed
    // for the index. A surface that is not a Surface9 is refused here, since it has no resource to
    // hand over.
    Surface9* object = object_of<Surface9>(surface);
    if (surface && !object)
        return D3DERR_INVALIDCALL;
    return m_core->set_render_target(index, object ? object->resource() : nullptr);
}

HRESULT Device9::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
    log_call("GetRenderTarget", index);
    if (!surface)
        return D3DERR_INVALIDCALL;
    // An empty slot gives a null surface and D3DERR_NOTFOUND; a filled one gets a new wrapper that
    // the caller must release.
    auto resource = m_core->render_target(index);
    *surface = resource ? new Surface9(this, std::move(resource)) : nullptr;
    return *surface ? D3D_OK : D3DERR_NOTFOUND;
}

HRESULT Device9::BeginScene() {
    log_call("BeginScene");
    return m_core->begin_scene();
}

HRESULT Device9::EndScene() {
    log_call("EndScene");
    return m_core->end_scene();
}

HRESULT Device9::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
    log_call("Clear", count, Hex{flags}, Hex{color}, z, stencil);
    return m_core->clear(count, rects, flags, color, z, stencil);
}

HRESULT Device9::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    // Checked first because the log line reads all sixteen elements, row by row.
    if (!matrix)
        return D3DERR_INVALIDCALL;
    const auto& m = matrix->m;
    log_call("SetTransform", state, m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3], m[2][0],
             m[2][1], m[2][2], m[2][3], m[3][0], m[3][1], m[3][2], m[3][3]);
    // The lock covers the core's state object. Here and in the other setters the log entry is
    // written before the lock is taken, so logging does not run with it held.
    std::lock_guard guard(m_core->lock());
    return m_core->state().set_transform(state, *matrix) ? D3D_OK : D3DERR_INVALIDCALL;
}

// State getters like this one take the lock but write no log entry, so a recorded sequence shows
// the changes and not these queries.
HRESULT Device9::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    std::lock_guard guard(m_core->lock());
    return m_core->state().transform(state, matrix) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::SetViewport(const D3DVIEWPORT9* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    log_call("SetViewport", viewport->X, viewport->Y, viewport->Width, viewport->Height, viewport->MinZ,
             viewport->MaxZ);
    std::lock_guard guard(m_core->lock());
    auto target = m_core->render_target(0);
    // The viewport must be non-empty and lie inside render target 0. On a target 640 wide, X 600
    // with Width 40 ends at 640 and passes, while Width 41 fails. The sums are 64-bit because X
    // 0xFFFFFFFF plus Width 2 would wrap to 1 in 32 bits and pass.
    if (viewport->Width == 0 || viewport->Height == 0 || uint64_t(viewport->X) + viewport->Width > target->width ||
        uint64_t(viewport->Y) + viewport->Height > target->height)
        return D3DERR_INVALIDCALL;
    m_core->state().set_viewport(*viewport);
    return D3D_OK;
}

HRESULT Device9::GetViewport(D3DVIEWPORT9* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    std::lock_guard guard(m_core->lock());
    *viewport = m_core->state().viewport();
    return D3D_OK;
}

HRESULT Device9::SetMaterial(const D3DMATERIAL9* material) {
    if (!material)
        return D3DERR_INVALIDCALL;
    const D3DMATERIAL9& m = *material;
    log_call("SetMaterial", m.Diffuse.r, m.Diffuse.g, m.Diffuse.b, m.Diffuse.a, m.Ambient.r, m.Ambient.g, m.Ambient.b,
             m.Ambient.a, m.Specular.r, m.Specular.g, m.Specular.b, m.Specular.a, m.Emissive.r, m.Emissive.g,
             m.Emissive.b, m.Emissive.a, m.Power);
    std::lock_guard guard(m_core->lock());
    m_core->state().set_material(m);
    return D3D_OK;
}

HRESULT Device9::GetMaterial(D3DMATERIAL9* material) {
    if (!material)
        return D3DERR_INVALIDCALL;
    std::lock_guard guard(m_core->lock());
    *material = m_core->state().material();
    return D3D_OK;
}

HRESULT Device9::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    log_call("SetRenderState", state, value);
    std::lock_guard guard(m_core->lock());
    return m_core->state().set_render_state(state, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    std::lock_guard guard(m_core->lock());
    return m_core->state().render_state(state, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    log_call("SetTexture", stage, texture);
    // Unwraps the texture so that the state is given the shared resource and not the COM object;
    // binding adds no reference to the wrapper.
    Texture9* object = object_of<Texture9>(texture);
    std::lock_guard guard(m_core->lock());
    return m_core->state().set_texture(stage, object ? object->resource() : nullptr) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    std::lock_guard guard(m_core->lock());
    return m_core->state().texture_stage_state(stage, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    log_call("SetTextureStageState", stage, type, value);
    std::lock_guard guard(m_core->lock());
    return m_core->state().set_texture_stage_state(stage, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
    std::lock_guard guard(m_core->lock());
    return m_core->state().sampler_state(sampler, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    log_call("SetSamplerState", sampler, type, value);
    std::lock_guard guard(m_core->lock());
    return m_core->state().set_sampler_state(sampler, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device9::SetScissorRect(const RECT* rect) {
    if (!rect)
        return D3DERR_INVALIDCALL;
    log_call("SetScissorRect", rect->left, rect->top, rect->right, rect->bottom);
    std::lock_guard guard(m_core->lock());
    m_core->state().set_scissor(*rect);
    return D3D_OK;
}

HRESULT Device9::GetScissorRect(RECT* rect) {
    if (!rect)
        return D3DERR_INVALIDCALL;
    std::lock_guard guard(m_core->lock());
    *rect = m_core->state().scissor();
    return D3D_OK;
}

// Draw, clear and scene calls take no lock in this layer; they leave it to the core methods they
// call.
HRESULT Device9::DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count) {
    log_call("DrawPrimitive", type, start_vertex, primitive_count);
    return m_core->draw(type, start_vertex, primitive_count);
}

HRESULT Device9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT base_vertex_index, UINT min_vertex_index,
                                      UINT vertex_count, UINT start_index, UINT primitive_count) {
    log_call("DrawIndexedPrimitive", type, base_vertex_index, min_vertex_index, vertex_count, start_index,
             primitive_count);
    return m_core->draw_indexed(type, base_vertex_index, min_vertex_index, vertex_count, start_index, primitive_count);
}

// The vertices come from the caller's memory instead of a bound buffer. Their address is left out
// of the log entry.
HRESULT Device9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitive_count, const void* vertices, UINT stride) {
    log_call("DrawPrimitiveUP", type, primitive_count, stride);
    return m_core->draw_user(type, primitive_count, vertices, stride);
}

HRESULT Device9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT min_vertex_index, UINT vertex_count,
                                        UINT primitive_count, const void* indices, D3DFORMAT index_format,
                                        const void* vertices, UINT stride) {
    log_call("DrawIndexedPrimitiveUP", type, min_vertex_index, vertex_count, primitive_count, index_format, stride);
    return m_core->draw_indexed_user(type, min_vertex_index, vertex_count, primitive_count, indices, index_format,
                                     vertices, stride);
}

HRESULT Device9::SetFVF(DWORD fvf) {
    log_call("SetFVF", Hex{fvf});
    std::lock_guard guard(m_core->lock());
    m_core->state().set_fvf(fvf);
    return D3D_OK;
}

HRESULT Device9::SetVertexShader(IDirect3DVertexShader9* shader) {
    log_call("SetVertexShader", shader);
    return shader ? D3DERR_INVALIDCALL : D3D_OK;  // the fixed-function pipeline is all there is
}

HRESULT Device9::SetPixelShader(IDirect3DPixelShader9* shader) {
    log_call("SetPixelShader", shader);
    return shader ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT Device9::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
    log_call("SetStreamSource", stream, buffer, offset, stride);
    VertexBuffer9* object = object_of<VertexBuffer9>(buffer);
    // Only stream 0 is accepted. A null buffer goes on as a null resource, while a buffer that is
    // not a VertexBuffer9 is refused because it holds no resource the core could use.
    if (stream != 0 || (buffer && !object))
        return D3DERR_INVALIDCALL;
    return m_core->set_stream_source(object ? object->resource() : nullptr, offset, stride);
}

// Takes no base vertex: in Direct3D 9 that value comes with each DrawIndexedPrimitive call.
HRESULT Device9::SetIndices(IDirect3DIndexBuffer9* buffer) {
    log_call("SetIndices", buffer);
    IndexBuffer9* object = object_of<IndexBuffer9>(buffer);
    if (buffer && !object)
        return D3DERR_INVALIDCALL;
    return m_core->set_indices(object ? object->resource() : nullptr, 0);
}

// --- Direct3D object ---

Direct3D9::Direct3D9(Backend backend, std::vector<ScriptedAdapter> adapters)
    : m_backend(backend), m_adapters(std::move(adapters)), m_label(next_label("direct3d")) {
    recorder().object_created(Recorder::Kind::direct3d);
}

Direct3D9::~Direct3D9() { recorder().object_destroyed(Recorder::Kind::direct3d); }

UINT Direct3D9::GetAdapterCount() {
    log_call("GetAdapterCount");
    return static_cast<UINT>(m_adapters.size());
}

HRESULT Direct3D9::GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) {
    log_call("GetAdapterIdentifier", adapter, flags);
    if (adapter >= m_adapters.size() || !identifier)
        return D3DERR_INVALIDCALL;
    *identifier = D3DADAPTER_IDENTIFIER9{};
    // strncpy adds no terminator when it fills its limit. Copying at most size - 1 bytes into the
    // zeroed structure leaves the last byte zero, so a long description is cut but still
    // terminated.
    std::strncpy(identifier->Description, m_adapters[adapter].description.c_str(),
                 sizeof identifier->Description - 1);
    std::strncpy(identifier->Driver, "orv_platform_d3d", sizeof identifier->Driver - 1);
    // Device names count from 1 while adapters count from 0, so adapter 0 is DISPLAY1.
    std::snprintf(identifier->DeviceName, sizeof identifier->DeviceName, "DISPLAY%u", adapter + 1);
    return D3D_OK;
}

UINT Direct3D9::GetAdapterModeCount(UINT adapter, D3DFORMAT format) {
    log_call("GetAdapterModeCount", adapter, format);
    if (adapter >= m_adapters.size() || format == D3DFMT_UNKNOWN)
        return 0;
    return static_cast<UINT>(adapter_modes(m_adapters[adapter], format).size());
}

HRESULT Direct3D9::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* display_mode) {
    log_call("EnumAdapterModes", adapter, format, mode);
    if (adapter >= m_adapters.size() || !display_mode || format == D3DFMT_UNKNOWN)
        return D3DERR_INVALIDCALL;
    // Builds the same list that GetAdapterModeCount measures, so valid mode indices run from 0 to
    // that count minus 1.
    auto modes = adapter_modes(m_adapters[adapter], format);
    if (mode >= modes.size())
        return D3DERR_INVALIDCALL;
    *display_mode = modes[mode];
    return D3D_OK;
}

HRESULT Direct3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* display_mode) {
    log_call("GetAdapterDisplayMode", adapter);
    if (adapter >= m_adapters.size() || !display_mode)
        return D3DERR_INVALIDCALL;
    *display_mode = m_adapters[adapter].desktop;
    return D3D_OK;
}

// Runs from general to specific: the adapter must exist, the display format must be usable on it,
// and then the checked format is looked up. Depth formats are judged by the adapter's own list,
// other formats by a fixed list that is the same for every adapter.
HRESULT check_device_format(const std::vector<ScriptedAdapter>& adapters, UINT adapter, D3DFORMAT adapter_format,
                            DWORD usage, D3DRESOURCETYPE resource_type, D3DFORMAT check_format) {
    if (adapter >= adapters.size())
        return D3DERR_INVALIDCALL;
    const ScriptedAdapter& a = adapters[adapter];
    // A display format is usable if it has at least one mode or is the desktop's format, which
    // covers an adapter whose desktop format is missing from its mode list.
    if (adapter_modes(a, adapter_format).empty() && adapter_format != a.desktop.Format)
        return D3DERR_NOTAVAILABLE;
    // Depth formats are looked up only with this usage bit. D3DFMT_D16 without it reaches the
    // switch and gives D3DERR_NOTAVAILABLE even if the adapter lists it.
    if (usage & D3DUSAGE_DEPTHSTENCIL) {
        bool accepted = std::find(a.depth_formats.begin(), a.depth_formats.end(), check_format) != a.depth_formats.end();
        return accepted ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    switch (check_format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_G16R16:
    case D3DFMT_G16R16F:
    case D3DFMT_R32F:
        return D3D_OK;
    default:
        return D3DERR_NOTAVAILABLE;
    }
}

HRESULT Direct3D9::CheckDeviceFormat(UINT adapter, D3DDEVTYPE device_type, D3DFORMAT adapter_format, DWORD usage,
                                     D3DRESOURCETYPE resource_type, D3DFORMAT check_format) {
    log_call("CheckDeviceFormat", adapter, device_type, adapter_format, Hex{usage}, resource_type, check_format);
    return check_device_format(m_adapters, adapter, adapter_format, usage, resource_type, check_format);
}

HRESULT Direct3D9::GetDeviceCaps(UINT adapter, D3DDEVTYPE device_type, D3DCAPS9* caps) {
    log_call("GetDeviceCaps", adapter, device_type);
    if (adapter >= m_adapters.size() || !caps)
        return D3DERR_INVALIDCALL;
    *caps = m_adapters[adapter].caps;
    // The stored caps serve every request for this adapter, so the ordinal and device type are
    // replaced with the ones asked for.
    caps->AdapterOrdinal = adapter;
    caps->DeviceType = device_type;
    return D3D_OK;
}

// Checks the request before building anything, then opens the core. The output is written only on
// success; if open fails, the new core is destroyed with the local pointer.
HRESULT create_device_core(Backend backend, const ScriptedAdapter& adapter, HWND focus_window,
                           const D3DPRESENT_PARAMETERS& parameters, std::unique_ptr<DeviceCore>* core) {
    // A failure code set in the recorder comes before all other checks, so device creation can be
    // made to fail on demand.
    if (FAILED(recorder().create_device_result))
        return recorder().create_device_result;
    // A back buffer count of 0 or 1 passes; more, or any multisampling, is refused.
    if (parameters.BackBufferCount > 1 || parameters.MultiSampleType != D3DMULTISAMPLE_NONE)
        return D3DERR_INVALIDCALL;
    // The depth format is checked only when an automatic depth buffer is requested.
    if (parameters.EnableAutoDepthStencil &&
        std::find(adapter.depth_formats.begin(), adapter.depth_formats.end(), parameters.AutoDepthStencilFormat) ==
            adapter.depth_formats.end())
        return D3DERR_INVALIDCALL;
    auto made = std::make_unique<DeviceCore>(make_backend(backend), adapter.caps);
    HRESULT result = made->open(focus_window, parameters);
    if (FAILED(result))
        return result;
    *core = std::move(made);
    return D3D_OK;
}

HRESULT Direct3D9::CreateDevice(UINT adapter, D3DDEVTYPE device_type, HWND focus_window, DWORD behavior_flags,
                                D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) {
    if (parameters)
        log_call("CreateDevice", adapter, device_type, focus_window, Hex{behavior_flags},
                 parameters->BackBufferWidth, parameters->BackBufferHeight, parameters->BackBufferFormat,
                 parameters->Windowed, parameters->AutoDepthStencilFormat);
    if (!device || !parameters || adapter >= m_adapters.size())
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    std::unique_ptr<DeviceCore> core;
    // The caller's pointer is already null here, so a failed creation does not leave a stale
    // device behind.
    HRESULT result = create_device_core(m_backend, m_adapters[adapter], focus_window, *parameters, &core);
    if (FAILED(result))
        return result;
    *device = new Device9(std::move(core));
    return D3D_OK;
}

IDirect3D9* Direct3DCreate9(UINT sdk_version) {
    log_call("Direct3DCreate9", sdk_version);
    // Null is the only error signal this function has: it stands for a version other than
    // D3D_SDK_VERSION or for a recorder set to refuse.
    if (sdk_version != D3D_SDK_VERSION || recorder().fail_direct3d_create)
        return nullptr;
    return new Direct3D9(selected_backend(), query_adapters(selected_backend()));
}

}  // namespace platform::direct3d9
