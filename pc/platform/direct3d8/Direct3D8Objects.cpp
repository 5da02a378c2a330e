// The Direct3D 8 interface objects: they log their calls, translate what Direct3D 8 does
// differently (texture-stage sampling states, render targets, vertex shaders as vertex formats) and
// hand everything else to the device core shared with Direct3D 9.
#include "platform/com/ComObject.h"
#include "platform/direct3d8/Direct3D8.h"
#include "platform/direct3d9/Adapters.h"
#include "platform/direct3d9/CallLog.h"
#include "platform/direct3d9/DeviceCore.h"
#include "platform/direct3d9/Direct3D9Objects.h"

#include <cstring>
#include <memory>

namespace platform::direct3d8 {

using direct3d9::adapter_modes;
using direct3d9::BufferResource;
using direct3d9::DeviceCore;
using direct3d9::Hex;
using direct3d9::Labelled;
using direct3d9::log_call;
using direct3d9::next_label;
using direct3d9::Recorder;
using direct3d9::recorder;
using direct3d9::ScriptedAdapter;
using direct3d9::SurfaceKind;
using direct3d9::SurfaceResource;
using direct3d9::TextureResource;

namespace {

// Gives null both for a null pointer and for an object of another class, so a caller that must
// refuse foreign objects also tests the pointer it was given, as SetRenderTarget does with
// `surface && !object`.
template <class Object>
Object* object_of(IUnknown* pointer) {
    return pointer ? dynamic_cast<Object*>(pointer) : nullptr;
}

// Declared early because the child objects store a Device8 pointer. The bodies that call through
// that pointer come after the full class, where AddRef and Release are known.
class Device8;

// Base of the objects a device hands out. Each child holds one reference on its device from
// constructor to destructor, so a device the application has already released stays alive until
// its last surface, texture or buffer is gone. The label names the object in the call log.
template <class Interface>
class DeviceChild8 : public com::ComObject<Interface>, public Labelled {
public:
    DeviceChild8(Device8* device, std::string label);
    const std::string& label() const override { return m_label; }

protected:
    ~DeviceChild8() override;
    Device8* m_device;
    std::string m_label;
};

// Adds what textures and buffers share beyond surfaces. PreLoad is only logged and has no effect
// on the resource.
template <class Interface>
class Resource8 : public DeviceChild8<Interface> {
public:
    using DeviceChild8<Interface>::DeviceChild8;
    HRESULT GetDevice(IDirect3DDevice8** device) override;
    void PreLoad() override { log_call("PreLoad", this); }
};

// A thin COM wrapper around a shared SurfaceResource. GetBackBuffer, GetRenderTarget,
// GetDepthStencilSurface and GetSurfaceLevel each make a new wrapper, so two calls for the same
// surface return different pointers with different labels; compare resource(), not the interface
// pointers, to see whether two surfaces are the same one.
class Surface8 final : public DeviceChild8<IDirect3DSurface8> {
public:
    Surface8(Device8* device, std::shared_ptr<SurfaceResource> resource)
        : DeviceChild8(device, next_label("surface")), m_resource(std::move(resource)) {
        // Paired with object_destroyed in the destructor. Wrappers are reported here, not the
        // resources behind them, so a surface the application forgets to release shows up even
        // when its pixels belong to the device.
        recorder().object_created(Recorder::Kind::surface);
    }
    const std::shared_ptr<SurfaceResource>& resource() const { return m_resource; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override {
        if (!desc)
            return D3DERR_INVALIDCALL;
        *desc = m_resource->desc();
        return D3D_OK;
    }

protected:
    ~Surface8() override { recorder().object_destroyed(Recorder::Kind::surface); }

private:
    std::shared_ptr<SurfaceResource> m_resource;
};

// A texture with one visible mip level: GetLevelCount reports 1, and the methods that take a level
// refuse any other than 0 with D3DERR_INVALIDCALL. Pixels, locking and description live in the
// shared TextureResource, which surfaces and the device state can use without this wrapper.
class Texture8 final : public Resource8<IDirect3DTexture8> {
public:
    Texture8(Device8* device, std::shared_ptr<TextureResource> resource)
        : Resource8(device, next_label("texture")), m_resource(std::move(resource)) {}
    const std::shared_ptr<TextureResource>& resource() const { return m_resource; }

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() override { return 1; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override {
        if (level != 0 || !desc)
            return D3DERR_INVALIDCALL;
        *desc = m_resource->desc();
        return D3D_OK;
    }
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override {
        // Logged before the level is checked, so a refused lock still appears in the call log.
        log_call("Texture::LockRect", this, level, rect ? "rect" : "null", Hex{flags});
        return level == 0 ? m_resource->lock(locked, rect, flags) : D3DERR_INVALIDCALL;
    }
    HRESULT UnlockRect(UINT level) override {
        log_call("Texture::UnlockRect", this, level);
        return level == 0 ? m_resource->unlock() : D3DERR_INVALIDCALL;
    }

private:
    std::shared_ptr<TextureResource> m_resource;
};

// One template serves vertex and index buffers. The resource type parameter makes them distinct
// classes, which lets object_of tell them apart, and it is also the answer of GetType.
template <class Interface, D3DRESOURCETYPE type>
class Buffer8 final : public Resource8<Interface> {
public:
    // The label comes from the caller because both kinds of buffer share this constructor and need
    // different name prefixes.
    Buffer8(Device8* device, std::shared_ptr<BufferResource> resource, std::string label)
        : Resource8<Interface>(device, std::move(label)), m_resource(std::move(resource)) {}
    const std::shared_ptr<BufferResource>& resource() const { return m_resource; }

    D3DRESOURCETYPE GetType() override { return type; }
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override {
        log_call("Buffer::Lock", this, offset, size, Hex{flags});
        // Direct3D 8 declares the returned pointer as BYTE**, while the shared resource takes
        // void** as Direct3D 9 does, hence the cast.
        return m_resource->lock(offset, size, reinterpret_cast<void**>(data), flags);
    }
    HRESULT Unlock() override {
        log_call("Buffer::Unlock", this);
        return m_resource->unlock();
    }

private:
    std::shared_ptr<BufferResource> m_resource;
};

using VertexBuffer8 = Buffer8<IDirect3DVertexBuffer8, D3DRTYPE_VERTEXBUFFER>;
using IndexBuffer8 = Buffer8<IDirect3DIndexBuffer8, D3DRTYPE_INDEXBUFFER>;

// Direct3D 8 texture-stage sampling states and the Direct3D 9 sampler states they became.
DWORD sampler_state_of(D3DTEXTURESTAGESTATETYPE type) {
    // The two enumerations number the same settings differently: D3DTSS_MAGFILTER is 16 in
    // Direct3D 8, D3DSAMP_MAGFILTER is 5 in Direct3D 9. Zero can stand for "not a sampling state"
    // because the D3DSAMP values begin at 1; callers test the result for nonzero to choose between
    // sampler state and texture-stage state.
    switch (type) {
    case D3DTSS_ADDRESSU: return D3DSAMP_ADDRESSU;
    case D3DTSS_ADDRESSV: return D3DSAMP_ADDRESSV;
    case D3DTSS_ADDRESSW: return D3DSAMP_ADDRESSW;
    case D3DTSS_BORDERCOLOR: return D3DSAMP_BORDERCOLOR;
    case D3DTSS_MAGFILTER: return D3DSAMP_MAGFILTER;
    case D3DTSS_MINFILTER: return D3DSAMP_MINFILTER;
    case D3DTSS_MIPFILTER: return D3DSAMP_MIPFILTER;
    case D3DTSS_MIPMAPLODBIAS: return D3DSAMP_MIPMAPLODBIAS;
    case D3DTSS_MAXMIPLEVEL: return D3DSAMP_MAXMIPLEVEL;
    case D3DTSS_MAXANISOTROPY: return D3DSAMP_MAXANISOTROPY;
    default: return 0;
    }
}

// Direct3D 8 numbers its render states like Direct3D 9 up to 171; above that (no scissor test in
// Direct3D 8) the numbers mean other things, which nothing here draws with.
constexpr DWORD k_first_render_state_unlike_direct3d9 = 172;

// Copies field by field because the two structures are laid out differently, so a memory copy
// would put values in the wrong places. A capability that Direct3D 8 callers should see needs its
// own line here.
D3DCAPS8 caps8_of(const direct3d9::D3DCAPS9& caps9) {
    D3DCAPS8 caps;
    caps.DeviceType = caps9.DeviceType;
    caps.AdapterOrdinal = caps9.AdapterOrdinal;
    caps.Caps = caps9.Caps;
    caps.Caps2 = caps9.Caps2;
    caps.PresentationIntervals = caps9.PresentationIntervals;
    caps.DevCaps = caps9.DevCaps;
    caps.TextureCaps = caps9.TextureCaps;
    caps.MaxTextureWidth = caps9.MaxTextureWidth;
    caps.MaxTextureHeight = caps9.MaxTextureHeight;
    caps.MaxTextureBlendStages = caps9.MaxTextureBlendStages;
    caps.MaxSimultaneousTextures = caps9.MaxSimultaneousTextures;
    caps.MaxPrimitiveCount = caps9.MaxPrimitiveCount;
    caps.MaxVertexIndex = caps9.MaxVertexIndex;
    caps.MaxStreams = caps9.MaxStreams;
    caps.VertexShaderVersion = caps9.VertexShaderVersion;
    caps.PixelShaderVersion = caps9.PixelShaderVersion;
    return caps;
}

// Used by both CreateDevice and Reset, so a device is reset under the same translation it was
// created with.
direct3d9::D3DPRESENT_PARAMETERS parameters9_of(const D3DPRESENT_PARAMETERS& p) {
    direct3d9::D3DPRESENT_PARAMETERS q;
    q.BackBufferWidth = p.BackBufferWidth;
    q.BackBufferHeight = p.BackBufferHeight;
    q.BackBufferFormat = p.BackBufferFormat;
    q.BackBufferCount = p.BackBufferCount;
    q.MultiSampleType = p.MultiSampleType;
    q.SwapEffect = p.SwapEffect;
    q.hDeviceWindow = p.hDeviceWindow;
    q.Windowed = p.Windowed;
    q.EnableAutoDepthStencil = p.EnableAutoDepthStencil;
    q.AutoDepthStencilFormat = p.AutoDepthStencilFormat;
    q.Flags = p.Flags;
    q.FullScreen_RefreshRateInHz = p.FullScreen_RefreshRateInHz;
    // Direct3D 8 has an interval for full screen only, whereas the Direct3D 9 field applies to
    // windows too. With Windowed set, an interval of D3DPRESENT_INTERVAL_IMMEDIATE is therefore
    // replaced by the default; with Windowed zero it is passed on unchanged.
    q.PresentationInterval = p.Windowed ? D3DPRESENT_INTERVAL_DEFAULT : p.FullScreen_PresentationInterval;
    return q;
}

// The Direct3D 8 face of a DeviceCore, which it owns alone. Methods that read or change
// m_core->state() directly hold m_core->lock() while they do so; a new method that touches the
// state must do the same. Calls made on the core itself, such as drawing, clearing and presenting,
// go out without taking the lock here.
class Device8 final : public com::ComObject<IDirect3DDevice8>, public Labelled {
public:
    explicit Device8(std::unique_ptr<DeviceCore> core) : m_core(std::move(core)), m_label(next_label("device")) {
        recorder().object_created(Recorder::Kind::device);
    }
    DeviceCore& core() { return *m_core; }
    const std::string& label() const override { return m_label; }

    HRESULT TestCooperativeLevel() override {
        log_call("TestCooperativeLevel");
        return m_core->test_cooperative_level();
    }
    HRESULT GetDeviceCaps(D3DCAPS8* caps) override {
        log_call("Device::GetDeviceCaps");
        if (!caps)
            return D3DERR_INVALIDCALL;
        *caps = caps8_of(m_core->caps());
        return D3D_OK;
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS* p) override {
        // Checked before logging, since the log line reads the structure. A null argument is
        // refused without leaving a log entry; SetViewport follows the same order.
        if (!p)
            return D3DERR_INVALIDCALL;
        log_call("Reset", p->BackBufferWidth, p->BackBufferHeight, p->BackBufferFormat, p->Windowed);
        return m_core->reset(parameters9_of(*p));
    }
    HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirty) override {
        log_call("Present");
        // Only a whole-surface present to the device's own window is supported. A source or
        // destination rectangle, another window or a dirty region is refused rather than ignored.
        if (source || destination || window || dirty)
            return D3DERR_INVALIDCALL;
        return m_core->present();
    }
    HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) override {
        log_call("GetBackBuffer", index, type);
        // There is a single back buffer to ask for, index 0. The type is logged but plays no part
        // in the choice.
        if (index != 0 || !surface)
            return D3DERR_INVALIDCALL;
        *surface = new Surface8(this, m_core->back_buffer());
        return D3D_OK;
    }
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture) override {
        std::shared_ptr<TextureResource> resource;
        // A null output pointer is refused before the core is asked, so no resource is created
        // that nobody could receive.
        HRESULT result = texture ? m_core->create_texture(width, height, levels, usage, format, pool, &resource)
                                 : D3DERR_INVALIDCALL;
        // The wrapper is made before logging so that the log line can name the new object. On
        // failure it stays null, and that null is both logged and stored in the caller's pointer.
        Texture8* object = SUCCEEDED(result) ? new Texture8(this, std::move(resource)) : nullptr;
        log_call("CreateTexture", width, height, levels, Hex{usage}, format, pool, object);
        if (texture)
            *texture = object;
        return result;
    }
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer) override {
        std::shared_ptr<BufferResource> resource;
        // The leading false asks the core for a vertex buffer, and the argument after usage is
        // then the vertex format. CreateIndexBuffer passes true and puts the index format in the
        // same place.
        HRESULT result = buffer ? m_core->create_buffer(false, length, usage, fvf, pool, &resource) : D3DERR_INVALIDCALL;
        VertexBuffer8* object =
            SUCCEEDED(result) ? new VertexBuffer8(this, std::move(resource), next_label("vertex_buffer")) : nullptr;
        log_call("CreateVertexBuffer", length, Hex{usage}, Hex{fvf}, pool, object);
        if (buffer)
            *buffer = object;
        return result;
    }
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer8** buffer) override {
        std::shared_ptr<BufferResource> resource;
        HRESULT result =
            buffer ? m_core->create_buffer(true, length, usage, format, pool, &resource) : D3DERR_INVALIDCALL;
        IndexBuffer8* object =
            SUCCEEDED(result) ? new IndexBuffer8(this, std::move(resource), next_label("index_buffer")) : nullptr;
        log_call("CreateIndexBuffer", length, Hex{usage}, format, pool, object);
        if (buffer)
            *buffer = object;
        return result;
    }
    HRESULT SetRenderTarget(IDirect3DSurface8* surface, IDirect3DSurface8* depth_stencil) override {
        log_call("SetRenderTarget", surface, depth_stencil);
        Surface8* object = object_of<Surface8>(surface);
        // Separates a surface of some other class, which is an error, from a null surface, which
        // keeps the current colour target and succeeds, as Direct3D 8 allows. Direct3D 8 has one
        // render target, so the core is always given slot 0.
        if (surface && !object)
            return D3DERR_INVALIDCALL;
        return object ? m_core->set_render_target(0, object->resource()) : D3D_OK;
    }
    HRESULT GetRenderTarget(IDirect3DSurface8** surface) override {
        log_call("GetRenderTarget");
        if (!surface)
            return D3DERR_INVALIDCALL;
        *surface = new Surface8(this, m_core->render_target(0));
        return D3D_OK;
    }
    HRESULT GetDepthStencilSurface(IDirect3DSurface8** surface) override {
        log_call("GetDepthStencilSurface");
        if (!surface)
            return D3DERR_INVALIDCALL;
        // A device may have no depth buffer, for example when none was requested at creation. The
        // caller then gets a null surface together with D3DERR_NOTFOUND.
        auto depth = m_core->depth_stencil();
        *surface = depth ? new Surface8(this, std::move(depth)) : nullptr;
        return *surface ? D3D_OK : D3DERR_NOTFOUND;
    }
    HRESULT BeginScene() override {
        log_call("BeginScene");
        return m_core->begin_scene();
    }
    HRESULT EndScene() override {
        log_call("EndScene");
        return m_core->end_scene();
    }
    HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override {
        log_call("Clear", count, Hex{flags}, Hex{color}, z, stencil);
        return m_core->clear(count, rects, flags, color, z, stencil);
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override {
        log_call("SetTransform", state);
        std::lock_guard guard(m_core->lock());
        // The null test comes first and short-circuits, so the matrix is only dereferenced when
        // there is one. A state the tracker refuses gives the same error as a null matrix.
        return matrix && m_core->state().set_transform(state, *matrix) ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT SetViewport(const D3DVIEWPORT8* viewport) override {
        if (!viewport)
            return D3DERR_INVALIDCALL;
        log_call("SetViewport", viewport->X, viewport->Y, viewport->Width, viewport->Height);
        std::lock_guard guard(m_core->lock());
        // Rebuilt member by member in the order the tracker's viewport type expects; changing the
        // order would swap values without a compile error.
        m_core->state().set_viewport(
            {viewport->X, viewport->Y, viewport->Width, viewport->Height, viewport->MinZ, viewport->MaxZ});
        return D3D_OK;
    }
    HRESULT SetMaterial(const D3DMATERIAL8* material) override {
        log_call("SetMaterial");
        if (!material)
            return D3DERR_INVALIDCALL;
        std::lock_guard guard(m_core->lock());
        m_core->state().set_material(*material);
        return D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
        log_call("SetRenderState", state, value);
        // Accepts and drops the numbers that mean something else in Direct3D 9. State 174, for
        // example, would reach the tracker as the Direct3D 9 scissor test switch, while 171, the
        // blend operation, has the same meaning in both and is passed on. Numbers from
        // k_render_state_count upwards also go to the tracker, whose answer decides the result.
        if (state >= k_first_render_state_unlike_direct3d9 && state < direct3d9::StateTracker::k_render_state_count)
            return D3D_OK;
        std::lock_guard guard(m_core->lock());
        return m_core->state().set_render_state(state, value) ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override {
        // State getters take the lock but are not logged, unlike the setters.
        std::lock_guard guard(m_core->lock());
        return m_core->state().render_state(state, value) ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) override {
        log_call("SetTexture", stage, texture);
        Texture8* object = object_of<Texture8>(texture);
        std::lock_guard guard(m_core->lock());
        // The tracker is handed the TextureResource and not the COM wrapper, so binding a texture
        // does not change the wrapper's reference count. A null texture clears the stage.
        return m_core->state().set_texture(stage, object ? object->resource() : nullptr) ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override {
        std::lock_guard guard(m_core->lock());
        // Mirrors the split in SetTextureStageState, so a value is read from the same table it was
        // written to. The stage number doubles as the sampler number.
        if (DWORD sampler_state = sampler_state_of(type))
            return m_core->state().sampler_state(stage, sampler_state, value) ? D3D_OK : D3DERR_INVALIDCALL;
        return m_core->state().texture_stage_state(stage, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override {
        log_call("SetTextureStageState", stage, type, value);
        std::lock_guard guard(m_core->lock());
        // Tested before the split so that sampling states and ordinary stage states obey the same
        // stage limit, whichever table the value ends up in.
        if (stage >= direct3d9::StateTracker::k_stage_count)
            return D3DERR_INVALIDCALL;
        if (DWORD sampler_state = sampler_state_of(type))
            return m_core->state().set_sampler_state(stage, sampler_state, value) ? D3D_OK : D3DERR_INVALIDCALL;
        return m_core->state().set_texture_stage_state(stage, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count) override {
        log_call("DrawPrimitive", type, start_vertex, primitive_count);
        return m_core->draw(type, start_vertex, primitive_count);
    }
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT min_index, UINT vertex_count, UINT start_index,
                                 UINT primitive_count) override {
        log_call("DrawIndexedPrimitive", type, min_index, vertex_count, start_index, primitive_count);
        // Direct3D 8 sets the base vertex with SetIndices, while the core takes it with each draw
        // as Direct3D 9 does, so the remembered value is fetched here. With a base of 100, an
        // index of 3 reads vertex 103.
        return m_core->draw_indexed(type, m_core->base_vertex_index(), min_index, vertex_count, start_index,
                                    primitive_count);
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitive_count, const void* vertices, UINT stride) override {
        log_call("DrawPrimitiveUP", type, primitive_count, stride);
        return m_core->draw_user(type, primitive_count, vertices, stride);
    }
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT min_index, UINT vertex_count, UINT primitive_count,
                                   const void* indices, D3DFORMAT index_format, const void* vertices,
                                   UINT stride) override {
        log_call("DrawIndexedPrimitiveUP", type, min_index, vertex_count, primitive_count, index_format, stride);
        return m_core->draw_indexed_user(type, min_index, vertex_count, primitive_count, indices, index_format,
                                         vertices, stride);
    }
    // Direct3D 8 uses this one call for vertex format codes and shader handles alike. Every value
    // is stored as a vertex format here, and the call does not fail.
    HRESULT SetVertexShader(DWORD fvf) override {
        log_call("SetVertexShader", Hex{fvf});
        std::lock_guard guard(m_core->lock());
        m_core->state().set_fvf(fvf);
        return D3D_OK;
    }
    HRESULT SetPixelShader(DWORD handle) override {
        log_call("SetPixelShader", handle);
        // Handle 0 selects the fixed-function pipeline, which is already in use, so there is
        // nothing to change. Any other handle is refused.
        return handle == 0 ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override {
        log_call("SetStreamSource", stream, buffer, stride);
        VertexBuffer8* object = object_of<VertexBuffer8>(buffer);
        // Only stream 0 can be set. A null buffer is allowed and unbinds the stream, while a
        // non-null pointer that is not one of our vertex buffers is an error.
        if (stream != 0 || (buffer && !object))
            return D3DERR_INVALIDCALL;
        // The zero is the byte offset into the buffer, an argument that Direct3D 9 added and
        // Direct3D 8 callers cannot give.
        return m_core->set_stream_source(object ? object->resource() : nullptr, 0, stride);
    }
    HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT base_vertex_index) override {
        log_call("SetIndices", buffer, base_vertex_index);
        IndexBuffer8* object = object_of<IndexBuffer8>(buffer);
        if (buffer && !object)
            return D3DERR_INVALIDCALL;
        // The base vertex is unsigned in Direct3D 8 and signed in Direct3D 9, hence the
        // conversion. It stays with the core until DrawIndexedPrimitive reads it back.
        return m_core->set_indices(object ? object->resource() : nullptr, INT(base_vertex_index));
    }

protected:
    // Runs before m_core is destroyed, so the recorder hears of the device's end before the core
    // is torn down. Children hold references, so none of them is left by then.
    ~Device8() override { recorder().object_destroyed(Recorder::Kind::device); }

private:
    std::unique_ptr<DeviceCore> m_core;
    std::string m_label;
};

template <class Interface>
DeviceChild8<Interface>::DeviceChild8(Device8* device, std::string label)
    : m_device(device), m_label(std::move(label)) {
    // Balanced by the Release in the destructor; together they keep m_device valid for the whole
    // life of the child.
    m_device->AddRef();
}

template <class Interface>
DeviceChild8<Interface>::~DeviceChild8() {
    // May be the last reference and so delete the device. The members of the derived class,
    // including its m_resource, have already been destroyed at this point, so the child gives up
    // its resource before the core can go away.
    m_device->Release();
}

template <class Interface>
HRESULT Resource8<Interface>::GetDevice(IDirect3DDevice8** device) {
    if (!device)
        return D3DERR_INVALIDCALL;
    // The caller receives a reference of its own, as COM requires, and must release it. The
    // explicit `this->` is needed because m_device belongs to a base class that depends on the
    // template parameter.
    this->m_device->AddRef();
    *device = this->m_device;
    return D3D_OK;
}

HRESULT Texture8::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) {
    log_call("Texture::GetSurfaceLevel", this, level);
    // The surface made below shares the texture's storage instead of copying it, and holds its own
    // reference on the device, so it can outlive the texture wrapper.
    if (level != 0 || !surface)
        return D3DERR_INVALIDCALL;
    *surface = new Surface8(m_device, level_surface(m_resource));
    return D3D_OK;
}

// Answers questions about the adapters and creates devices. The adapter list is fixed at
// construction, and an adapter number is simply an index into it, so counts, modes and
// capabilities stay consistent for the life of the object.
class Direct3D8 final : public com::ComObject<IDirect3D8>, public Labelled {
public:
    Direct3D8(Backend backend, std::vector<ScriptedAdapter> adapters)
        : m_backend(backend), m_adapters(std::move(adapters)), m_label(next_label("direct3d")) {
        recorder().object_created(Recorder::Kind::direct3d);
    }
    const std::string& label() const override { return m_label; }

    UINT GetAdapterCount() override {
        log_call("GetAdapterCount");
        return UINT(m_adapters.size());
    }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) override {
        log_call("GetAdapterIdentifier", adapter, flags);
        if (adapter >= m_adapters.size() || !identifier)
            return D3DERR_INVALIDCALL;
        *identifier = D3DADAPTER_IDENTIFIER8{};
        // Copies at most one character less than the field holds. The structure was zeroed just
        // before, so the last byte remains a terminator even when a long description is cut short.
        std::strncpy(identifier->Description, m_adapters[adapter].description.c_str(),
                     sizeof identifier->Description - 1);
        std::strncpy(identifier->Driver, "orv_platform_d3d", sizeof identifier->Driver - 1);
        return D3D_OK;
    }
    UINT GetAdapterModeCount(UINT adapter) override {
        log_call("GetAdapterModeCount", adapter);
        // Direct3D 8 has no format argument here, so D3DFMT_UNKNOWN asks for the modes of all
        // formats together. EnumAdapterModes must build its list the same way, or the count and
        // the valid mode numbers would disagree. An unknown adapter has 0 modes.
        return adapter < m_adapters.size() ? UINT(adapter_modes(m_adapters[adapter], D3DFMT_UNKNOWN).size()) : 0;
    }
    HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* display_mode) override {
        log_call("EnumAdapterModes", adapter, mode);
        if (adapter >= m_adapters.size() || !display_mode)
            return D3DERR_INVALIDCALL;
        auto modes = adapter_modes(m_adapters[adapter], D3DFMT_UNKNOWN);
        // Mode numbers run from 0 to the count less one; with 12 modes, 11 is the last accepted.
        if (mode >= modes.size())
            return D3DERR_INVALIDCALL;
        *display_mode = modes[mode];
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* display_mode) override {
        log_call("GetAdapterDisplayMode", adapter);
        if (adapter >= m_adapters.size() || !display_mode)
            return D3DERR_INVALIDCALL;
        *display_mode = m_adapters[adapter].desktop;
        return D3D_OK;
    }
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE device_type, D3DFORMAT adapter_format, DWORD usage,
                              D3DRESOURCETYPE resource_type, D3DFORMAT check_format) override {
        log_call("CheckDeviceFormat", adapter, device_type, adapter_format, Hex{usage}, resource_type, check_format);
        return direct3d9::check_device_format(m_adapters, adapter, adapter_format, usage, resource_type, check_format);
    }
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE device_type, D3DCAPS8* caps) override {
        log_call("GetDeviceCaps", adapter, device_type);
        if (adapter >= m_adapters.size() || !caps)
            return D3DERR_INVALIDCALL;
        *caps = caps8_of(m_adapters[adapter].caps);
        // The adapter number and device type are those the caller asked about, written over
        // whatever the stored capabilities contain.
        caps->AdapterOrdinal = adapter;
        caps->DeviceType = device_type;
        return D3D_OK;
    }
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE device_type, HWND focus_window, DWORD behavior_flags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) override {
        // The log line reads the structure, so a call without parameters is refused below without
        // being logged. A call with a null device pointer or a bad adapter number is still
        // recorded.
        if (parameters)
            log_call("CreateDevice", adapter, device_type, focus_window, Hex{behavior_flags},
                     parameters->BackBufferWidth, parameters->BackBufferHeight, parameters->BackBufferFormat,
                     parameters->Windowed, parameters->AutoDepthStencilFormat);
        if (!device || !parameters || adapter >= m_adapters.size())
            return D3DERR_INVALIDCALL;
        *device = nullptr;
        std::unique_ptr<DeviceCore> core;
        // The caller's device pointer has been cleared by now, so if the core cannot be created
        // the application sees null along with the error code of the failure.
        HRESULT result = direct3d9::create_device_core(m_backend, m_adapters[adapter], focus_window,
                                                       parameters9_of(*parameters), &core);
        if (FAILED(result))
            return result;
        *device = new Device8(std::move(core));
        return D3D_OK;
    }

protected:
    ~Direct3D8() override { recorder().object_destroyed(Recorder::Kind::direct3d); }

private:
    Backend m_backend;
    // Indexed by adapter number; methods check the number against its size before use.
    std::vector<ScriptedAdapter> m_adapters;
    std::string m_label;
};

}  // namespace

IDirect3D8* Direct3DCreate8(UINT sdk_version) {
    log_call("Direct3DCreate8", sdk_version);
    // A null return is the only sign of failure Direct3DCreate8 has. The recorder's flag forces
    // that outcome, so an application's handling of it can be exercised.
    if (sdk_version != D3D_SDK_VERSION || recorder().fail_direct3d_create)
        return nullptr;
    // Chosen once and used for both the adapter list and the devices created later, so a device
    // never runs on a different backend from the one its adapter was listed by.
    auto backend = direct3d9::selected_backend();
    return new Direct3D8(backend, direct3d9::query_adapters(backend));
}

Image read_back_buffer(IDirect3DDevice8* device) {
    // A null pointer or a device of another class yields an empty image instead of an error.
    Device8* object = object_of<Device8>(device);
    return object ? object->core().read_back() : Image{};
}

}  // namespace platform::direct3d8
