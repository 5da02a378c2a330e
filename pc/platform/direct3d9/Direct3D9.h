/*
 * Declares the part of Direct3D 9 that a caller programs against: plain structs with Direct3D's
 * field names and abstract classes for the objects. A caller starts at Direct3DCreate9, lists
 * adapters and modes through IDirect3D9, creates a device there, and gets textures and buffers
 * from the device. Objects come back through pointer arguments and are reference counted through
 * IUnknown. DeviceCore holds the rules that the device calls are checked against.
 */
#pragma once
#include "platform/direct3d9/Direct3DCommon.h"

#include <cstdint>

// The Direct3D 9 interfaces the renderer plug-in calls, declared for this platform: the objects,
// methods, states, formats and result codes it uses, with Direct3D's numbers. Everything draws
// through one fixed-function state tracker; select_backend (Backend.h) chooses whether it
// reaches OpenGL or only the recording used by tests.
namespace platform::direct3d9 {

using namespace platform::direct3d;

constexpr UINT D3D_SDK_VERSION = 32;
constexpr UINT D3DADAPTER_DEFAULT = 0;

// The vertex stage in DeviceCore reads Emissive, Ambient and Diffuse; Specular and Power do not
// affect its result.
struct D3DMATERIAL9 {
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float Power = 0;
    friend bool operator==(const D3DMATERIAL9&, const D3DMATERIAL9&) = default;
};

// DeviceCore fills this by position, so the fields must keep their order. X, Y, Width and Height
// are pixels. A default viewport has no area, and a clear through it touches nothing.
struct D3DVIEWPORT9 {
    DWORD X = 0;
    DWORD Y = 0;
    DWORD Width = 0;
    DWORD Height = 0;
    float MinZ = 0;
    float MaxZ = 1;
    friend bool operator==(const D3DVIEWPORT9&, const D3DVIEWPORT9&) = default;
};

// Some empty fields have a meaning: D3DFMT_UNKNOWN gives an X8R8G8B8 back buffer, and a null
// hDeviceWindow selects the focus window. AutoDepthStencilFormat counts only when
// EnableAutoDepthStencil is set.
struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth = 0;
    UINT BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    UINT BackBufferCount = 0;
    D3DMULTISAMPLE_TYPE MultiSampleType = 0;
    DWORD MultiSampleQuality = 0;
    D3DSWAPEFFECT SwapEffect = 0;
    HWND hDeviceWindow = nullptr;
    BOOL Windowed = 0;
    BOOL EnableAutoDepthStencil = 0;
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    DWORD Flags = 0;
    UINT FullScreen_RefreshRateInHz = 0;
    UINT PresentationInterval = 0;
};

struct D3DADAPTER_IDENTIFIER9 {
    char Driver[512] = {};
    char Description[512] = {};
    char DeviceName[32] = {};
    DWORD VendorId = 0;
    DWORD DeviceId = 0;
    DWORD SubSysId = 0;
    DWORD Revision = 0;
    GUID DeviceIdentifier;
};

// DeviceCore enforces the texture size, primitive count and render target limits. Left at zero,
// they would make it refuse every texture, every change of render target and any draw of one
// primitive or more, so they must be filled in before a device is built on them.
struct D3DCAPS9 {
    D3DDEVTYPE DeviceType = 0;
    UINT AdapterOrdinal = 0;
    DWORD Caps = 0;
    DWORD Caps2 = 0;
    DWORD PresentationIntervals = 0;
    DWORD DevCaps = 0;
    DWORD TextureCaps = 0;
    DWORD MaxTextureWidth = 0;
    DWORD MaxTextureHeight = 0;
    DWORD MaxTextureBlendStages = 0;
    DWORD MaxSimultaneousTextures = 0;
    DWORD MaxPrimitiveCount = 0;
    DWORD MaxVertexIndex = 0;
    DWORD MaxStreams = 0;
    DWORD VertexShaderVersion = 0;
    DWORD PixelShaderVersion = 0;
    DWORD NumSimultaneousRTs = 0;
    friend bool operator==(const D3DCAPS9&, const D3DCAPS9&) = default;
};

class IDirect3DDevice9;

// Every object the device creates belongs to it and keeps it alive.
class IDirect3DResource9 : public IUnknown {
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    virtual D3DRESOURCETYPE GetType() = 0;
    virtual void PreLoad() = 0;
};

class IDirect3DSurface9 : public IDirect3DResource9 {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
};

class IDirect3DBaseTexture9 : public IDirect3DResource9 {
public:
    virtual DWORD GetLevelCount() = 0;
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    // In Direct3D the surface stands for the level itself, not for a copy, and the caller must
    // release it.
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) = 0;
    // rect null locks the whole level; flags D3DLOCK_*.
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    // Ends the access that LockRect opened on the same level; the locked pointer must not be used
    // afterwards.
    virtual HRESULT UnlockRect(UINT level) = 0;
};

// Cube textures are only named by the plug-in (it never creates their storage).
class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9 {};

class IDirect3DVertexBuffer9 : public IDirect3DResource9 {
public:
    // size 0 with offset 0 locks the whole buffer.
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
};

class IDirect3DIndexBuffer9 : public IDirect3DResource9 {
public:
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
};

// Shaders are never created here (the plug-in keeps the fixed-function pipeline); the types exist
// so that the plug-in can hold and unset them.
class IDirect3DPixelShader9 : public IUnknown {};
class IDirect3DVertexShader9 : public IUnknown {};

class IDirect3DDevice9 : public IUnknown {
public:
    // D3DERR_DEVICELOST means wait and ask again, D3DERR_DEVICENOTRESET that Reset can be tried.
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
    // Success puts the states back to their defaults and unbinds the stream, the indices and the
    // extra render targets, so the caller must set them again before drawing.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    // Only whole-back-buffer presents: every argument must be null.
    virtual HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirty) = 0;
    virtual HRESULT GetBackBuffer(UINT swap_chain, UINT index, D3DBACKBUFFER_TYPE type,
                                  IDirect3DSurface9** surface) = 0;
    // DeviceCore takes 0 or 1 for levels and wants a render-target texture in D3DPOOL_DEFAULT.
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                  D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* shared) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer, HANDLE* shared) = 0;
    virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer9** buffer, HANDLE* shared) = 0;
    // Setting target 0 replaces the viewport and scissor, so a caller that wants its own must set
    // them afterwards.
    virtual HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) = 0;
    virtual HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) = 0;
    // Draws fail outside a BeginScene and EndScene pair, and pairs do not nest.
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
    virtual HRESULT GetMaterial(D3DMATERIAL9* material) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) = 0;
    virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) = 0;
    virtual HRESULT SetScissorRect(const RECT* rect) = 0;
    virtual HRESULT GetScissorRect(RECT* rect) = 0;
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count) = 0;
    // min_vertex_index and vertex_count bound the indices before the base is added. With base 100,
    // min 4 and count 8, indices 4 to 11 are accepted and read vertices 104 to 111; one index
    // outside refuses the whole draw.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT base_vertex_index, UINT min_vertex_index,
                                         UINT vertex_count, UINT start_index, UINT primitive_count) = 0;
    // Draws from the caller's memory and leaves stream 0 unbound, so a later DrawPrimitive needs
    // SetStreamSource again.
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitive_count, const void* vertices,
                                    UINT stride) = 0;
    virtual HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT min_vertex_index, UINT vertex_count,
                                           UINT primitive_count, const void* indices, D3DFORMAT index_format,
                                           const void* vertices, UINT stride) = 0;
    virtual HRESULT SetFVF(DWORD fvf) = 0;
    virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
    virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;
    // offset and stride are in bytes. The stride is judged at the draw, which fails when it is
    // smaller than the vertex that the current FVF describes.
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) = 0;
    // Direct3D 8 sets a base vertex index along with the buffer; here each DrawIndexedPrimitive
    // brings its own.
    virtual HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) = 0;
};

class IDirect3D9 : public IUnknown {
public:
    virtual UINT GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier) = 0;
    // Ask for the count and call EnumAdapterModes with the same format, because mode numbers run
    // from 0 within that format's list.
    virtual UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) = 0;
    // D3DERR_INVALIDCALL once mode is past the end of the list.
    virtual HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT mode, D3DDISPLAYMODE* display_mode) = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* display_mode) = 0;
    virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE device_type, D3DFORMAT adapter_format, DWORD usage,
                                      D3DRESOURCETYPE resource_type, D3DFORMAT check_format) = 0;
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE device_type, D3DCAPS9* caps) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE device_type, HWND focus_window, DWORD behavior_flags,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) = 0;
};

// Null when sdk_version is not D3D_SDK_VERSION or the selected backend is scripted to fail.
IDirect3D9* Direct3DCreate9(UINT sdk_version);

}  // namespace platform::direct3d9
