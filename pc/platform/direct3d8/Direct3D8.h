/*
 * Declares the Direct3D 8 types and interfaces the renderer compiles against. Control starts at
 * Direct3DCreate8, whose object describes adapters and creates the device; the device then creates
 * textures and buffers, holds the drawing state and draws. Numbers and plain types come from the
 * shared Direct3D namespace, so a caller should use these declarations throughout and not mix in
 * the system's own headers, whose structures are laid out differently.
 */
#pragma once
#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/Direct3D9.h"

// The Direct3D 8 interfaces the fallback renderer plug-in calls, over the same state tracker and
// backends as Direct3D 9 (select_backend and the recorder serve both). States, formats and result
// codes keep their Direct3D numbers, most of which Direct3D 9 kept too; only what differs is new.
namespace platform::direct3d8 {

using namespace platform::direct3d;  // the numbers and plain types shared with Direct3D 9
using direct3d9::Backend;
using direct3d9::Image;

// The value a caller passes to Direct3DCreate8.
constexpr UINT D3D_SDK_VERSION = 220;

// Sampling is described per texture stage in Direct3D 8.
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ADDRESSU = 13;
// Direct3D 9 moved these to sampler states with other numbers, and no single offset converts them:
// ADDRESSV goes from 14 to 2, MAGFILTER from 16 to 5 and ADDRESSW from 25 to 3.
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ADDRESSV = 14;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_BORDERCOLOR = 15;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MAGFILTER = 16;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MINFILTER = 17;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MIPFILTER = 18;
// The bias is a float whose bits travel in the DWORD value, not a number converted to an integer.
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MIPMAPLODBIAS = 19;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MAXMIPLEVEL = 20;
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_MAXANISOTROPY = 21;
// This number does not follow ADDRESSU and ADDRESSV, so a loop over neighbouring values misses it.
constexpr D3DTEXTURESTAGESTATETYPE D3DTSS_ADDRESSW = 25;

// An integer from 0 to 16 in Direct3D 8. Direct3D 9 replaced it with a floating-point depth bias
// under another number, so the value cannot be passed on unchanged.
constexpr D3DRENDERSTATETYPE D3DRS_ZBIAS = 47;

using D3DMATERIAL8 = direct3d9::D3DMATERIAL9;

// The default depth range is the full 0 to 1, but the default size is empty, so a caller must fill
// in Width and Height.
struct D3DVIEWPORT8 {
    DWORD X = 0;
    DWORD Y = 0;
    DWORD Width = 0;
    DWORD Height = 0;
    float MinZ = 0;
    float MaxZ = 1;
};

// Unlike the Direct3D 9 structure, this one has no multisample quality, and its interval field
// carries the FullScreen prefix.
struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth = 0;
    UINT BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    UINT BackBufferCount = 0;
    D3DMULTISAMPLE_TYPE MultiSampleType = 0;
    D3DSWAPEFFECT SwapEffect = 0;
    HWND hDeviceWindow = nullptr;
    BOOL Windowed = 0;
    BOOL EnableAutoDepthStencil = 0;
    // Has a meaning only when EnableAutoDepthStencil is set.
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    DWORD Flags = 0;
    UINT FullScreen_RefreshRateInHz = 0;
    UINT FullScreen_PresentationInterval = 0;
};

// The text arrays start zeroed, so they read as empty strings until filled.
struct D3DADAPTER_IDENTIFIER8 {
    char Driver[512] = {};
    char Description[512] = {};
    DWORD VendorId = 0;
    DWORD DeviceId = 0;
    DWORD SubSysId = 0;
    DWORD Revision = 0;
    GUID DeviceIdentifier;
};

// Starts with zeros throughout, which reads as a device that supports nothing, so the values mean
// something only after a successful GetDeviceCaps.
struct D3DCAPS8 {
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
    // Direct3D packs versions with the major number in bits 8 to 15 and the minor below it: vertex
    // shader 1.1 is 0xFFFE0101. Compare against a packed value, not a plain 1.
    DWORD VertexShaderVersion = 0;
    DWORD PixelShaderVersion = 0;
};

// Declared early because the resources name the device in GetDevice, while the device names the
// resources in its own methods.
class IDirect3DDevice8;

class IDirect3DResource8 : public IUnknown {
public:
    virtual HRESULT GetDevice(IDirect3DDevice8** device) = 0;
    virtual D3DRESOURCETYPE GetType() = 0;
    // Asks for the texture to be made resident; drawing uploads changed textures anyway.
    virtual void PreLoad() = 0;
};

// Derives from IUnknown directly, so a surface cannot be passed where a resource is expected.
class IDirect3DSurface8 : public IUnknown {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
};

class IDirect3DBaseTexture8 : public IDirect3DResource8 {
public:
    virtual DWORD GetLevelCount() = 0;
};

class IDirect3DTexture8 : public IDirect3DBaseTexture8 {
public:
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    // By COM convention an interface handed out through a pointer like this carries a reference
    // that the caller must release.
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) = 0;
    // In Direct3D a null rect locks the whole level. Rows must be stepped by the returned pitch,
    // which can exceed the width in bytes, and the same level must be unlocked afterwards.
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

// Adds no methods; the separate type still passes to SetTexture through the base class.
class IDirect3DCubeTexture8 : public IDirect3DBaseTexture8 {};

class IDirect3DVertexBuffer8 : public IDirect3DResource8 {
public:
    // A size of 0 with offset 0 asks Direct3D for the whole buffer. The pointer is a BYTE**, where
    // Direct3D 9 takes a void**.
    virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
};

class IDirect3DIndexBuffer8 : public IDirect3DResource8 {
public:
    virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
};

class IDirect3DDevice8 : public IUnknown {
public:
    // In Direct3D a lost device is polled here until it reports that it can be reset, and then
    // Reset is called.
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS8* caps) = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirty) = 0;
    virtual HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) = 0;
    // In Direct3D a level count of 0 asks for the full chain down to 1x1: nine levels for 256x256.
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture8** texture) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer8** buffer) = 0;
    virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer8** buffer) = 0;
    // A null surface keeps the current target; the automatic depth-stencil buffer always stays.
    virtual HRESULT SetRenderTarget(IDirect3DSurface8* surface, IDirect3DSurface8* depth_stencil) = 0;
    virtual HRESULT GetRenderTarget(IDirect3DSurface8** surface) = 0;
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface8** surface) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // With a count of 0 and null rects, Direct3D clears the whole viewport; the flags pick colour,
    // depth and stencil.
    virtual HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL8* material) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) = 0;
    virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    // Counts primitives, not vertices: 10 triangles read 30 vertices as a list but 12 as a strip.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count) = 0;
    // There is no base vertex here, unlike in Direct3D 9; it comes from SetIndices. With a base of
    // 100, index 5 fetches vertex 105.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT min_index, UINT vertex_count, UINT start_index,
                                         UINT primitive_count) = 0;
    // Direct3D leaves stream 0 unset after drawing from caller memory, so bind the vertex buffer
    // again before the next buffered draw.
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitive_count, const void* vertices,
                                    UINT stride) = 0;
    virtual HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT min_index, UINT vertex_count,
                                           UINT primitive_count, const void* indices, D3DFORMAT index_format,
                                           const void* vertices, UINT stride) = 0;
    // A flexible vertex format as the "shader": the fixed-function pipeline.
    virtual HRESULT SetVertexShader(DWORD fvf) = 0;
    // A handle of 0 selects fixed-function pixel processing.
    virtual HRESULT SetPixelShader(DWORD handle) = 0;
    // Direct3D 8 has no byte offset here, so a draw reaches later vertices through its start
    // vertex or the base index.
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) = 0;
    virtual HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT base_vertex_index) = 0;
};

class IDirect3D8 : public IUnknown {
public:
    virtual UINT GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) = 0;
    // Takes no format, unlike Direct3D 9; the count bounds the mode index of EnumAdapterModes,
    // which runs from 0 to count - 1.
    virtual UINT GetAdapterModeCount(UINT adapter) = 0;
    // Every format's modes in one list; D3DERR_INVALIDCALL past its end.
    virtual HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* display_mode) = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* display_mode) = 0;
    virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE device_type, D3DFORMAT adapter_format, DWORD usage,
                                      D3DRESOURCETYPE resource_type, D3DFORMAT check_format) = 0;
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE device_type, D3DCAPS8* caps) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE device_type, HWND focus_window, DWORD behavior_flags,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) = 0;
};

// The Direct3D runtime returns null for a version it does not support, so callers test the result
// before using it.
IDirect3D8* Direct3DCreate8(UINT sdk_version);

// The device's render target as it is now (see direct3d9::read_back_buffer).
Image read_back_buffer(IDirect3DDevice8* device);

}  // namespace platform::direct3d8
