/*
 * Declares the classes behind the Direct3D 9 interfaces, plus two helpers for adapter checks and
 * core creation. A Direct3D9 root object creates devices, a Device9 owns one core, and textures,
 * surfaces and buffers each pair a counted reference on their device with a shared resource.
 * Lifetime thus runs from child to device: an application that releases its device early does not
 * end it while a child exists. When a child is passed back to the device, resource() is how the
 * device gets from the wrapper to what the core works on.
 */
#pragma once
#include "platform/com/ComObject.h"
#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/CallLog.h"
#include "platform/direct3d9/DeviceCore.h"
#include "platform/direct3d9/Direct3D9.h"
#include "platform/direct3d9/Recorder.h"

#include <memory>
#include <string>
#include <vector>

// The Direct3D 9 interface objects: each logs its call and hands the work to the backend-neutral
// device core and resources.
namespace platform::direct3d9 {

class Device9;

// Base of the objects a device creates: holds a reference on the device, as Direct3D does.
template <class Interface>
class DeviceChild : public com::ComObject<Interface>, public Labelled {
public:
    DeviceChild(Device9* device, std::string label);
    HRESULT GetDevice(IDirect3DDevice9** device) override;
    // Accepted without effect, since preloading is only a hint in Direct3D.
    void PreLoad() override {}
    const std::string& label() const override { return m_label; }

protected:
    // Protected, as are the other destructors declared below, so that such objects end through
    // Release and not by delete or by leaving a scope.
    ~DeviceChild() override;
    // A raw pointer kept valid by the reference the constructor takes and the destructor releases.
    Device9* m_device;
    std::string m_label;
};

// A texture with a single level: GetLevelCount reports 1 and the level methods refuse any index
// but 0, so mipmaps cannot be reached through it.
class Texture9 final : public DeviceChild<IDirect3DTexture9> {
public:
    Texture9(Device9* device, std::shared_ptr<TextureResource> resource);
    // Used by Device9::SetTexture to give the core the resource without the COM wrapper.
    const std::shared_ptr<TextureResource>& resource() const { return m_resource; }

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() override { return 1; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

private:
    std::shared_ptr<TextureResource> m_resource;
};

// A view of a surface resource, made anew by each successful GetSurfaceLevel, GetBackBuffer or
// GetRenderTarget call. Two different pointers can therefore stand for one surface.
class Surface9 final : public DeviceChild<IDirect3DSurface9> {
public:
    Surface9(Device9* device, std::shared_ptr<SurfaceResource> resource);
    const std::shared_ptr<SurfaceResource>& resource() const { return m_resource; }

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;

protected:
    // Declared because surfaces report their end to the recorder; textures and buffers have no
    // destructor of their own.
    ~Surface9() override;

private:
    std::shared_ptr<SurfaceResource> m_resource;
};

// One implementation for vertex and index buffers, which differ only in their interface and in the
// value GetType returns. The member definitions are in the source file, which instantiates exactly
// the two aliases below; a further buffer type has to be added there as well.
template <class Interface, D3DRESOURCETYPE type>
class Buffer9 final : public DeviceChild<Interface> {
public:
    Buffer9(Device9* device, std::shared_ptr<BufferResource> resource, std::string label);
    const std::shared_ptr<BufferResource>& resource() const { return m_resource; }

    D3DRESOURCETYPE GetType() override { return type; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;

private:
    std::shared_ptr<BufferResource> m_resource;
};

using VertexBuffer9 = Buffer9<IDirect3DVertexBuffer9, D3DRTYPE_VERTEXBUFFER>;
using IndexBuffer9 = Buffer9<IDirect3DIndexBuffer9, D3DRTYPE_INDEXBUFFER>;

// Validates arguments, unwraps interface pointers and passes the work to its core. Pipeline state
// such as transforms, viewport and sampler settings is read and written in the core's state object
// under its lock; drawing, presenting, resource creation and the binding of targets, streams and
// indices go through methods of the core.
class Device9 final : public com::ComObject<IDirect3DDevice9>, public Labelled {
public:
    // Takes over a core that is already open, as create_device_core returns it.
    explicit Device9(std::unique_ptr<DeviceCore> core);
    // Lets read_back_buffer reach the core; the reference is valid only while the device lives.
    DeviceCore& core() { return *m_core; }
    const std::string& label() const override { return m_label; }

    HRESULT TestCooperativeLevel() override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirty) override;
    HRESULT GetBackBuffer(UINT swap_chain, UINT index, D3DBACKBUFFER_TYPE type,
                          IDirect3DSurface9** surface) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, HANDLE* shared) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                               HANDLE* shared) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, HANDLE* shared) override;
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT GetMaterial(D3DMATERIAL9* material) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT SetScissorRect(const RECT* rect) override;
    HRESULT GetScissorRect(RECT* rect) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT base_vertex_index, UINT min_vertex_index,
                                 UINT vertex_count, UINT start_index, UINT primitive_count) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitive_count, const void* vertices, UINT stride) override;
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT min_vertex_index, UINT vertex_count,
                                   UINT primitive_count, const void* indices, D3DFORMAT index_format,
                                   const void* vertices, UINT stride) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;

protected:
    ~Device9() override;

private:
    // Owned by the device alone and expected to be non-null for its whole life.
    std::unique_ptr<DeviceCore> m_core;
    std::string m_label;
};

// The root object. It fixes the backend and adapter list at construction, so devices it creates
// later use them even if select_backend has been called in between.
class Direct3D9 final : public com::ComObject<IDirect3D9>, public Labelled {
public:
    Direct3D9(Backend backend, std::vector<ScriptedAdapter> adapters);
    const std::string& label() const override { return m_label; }

    UINT GetAdapterCount() override;
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) override;
    UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
    HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* display_mode) override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* display_mode) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE device_type, D3DFORMAT adapter_format, DWORD usage,
                              D3DRESOURCETYPE resource_type, D3DFORMAT check_format) override;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE device_type, D3DCAPS9* caps) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE device_type, HWND focus_window, DWORD behavior_flags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override;

protected:
    ~Direct3D9() override;

private:
    Backend m_backend;
    // Indexed by the adapter number of the interface calls and left unchanged after construction,
    // so those numbers stay valid.
    std::vector<ScriptedAdapter> m_adapters;
    std::string m_label;
};

// Shared by the Direct3D 8 objects, which see the same adapters.
HRESULT check_device_format(const std::vector<ScriptedAdapter>& adapters, UINT adapter, D3DFORMAT adapter_format,
                            DWORD usage, D3DRESOURCETYPE resource_type, D3DFORMAT check_format);
// A device core for a new device, or the failure (scripted or the backend's).
HRESULT create_device_core(Backend backend, const ScriptedAdapter& adapter, HWND focus_window,
                           const D3DPRESENT_PARAMETERS& parameters, std::unique_ptr<DeviceCore>* core);

}  // namespace platform::direct3d9
