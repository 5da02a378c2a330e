#pragma once
#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics_d3d/Forward.h"
#include "orv/graphics_dx8/Conversions.h"
#include "orv/graphics_dx8/Shader.h"

#include "platform/direct3d8/Direct3D8.h"

#include <initializer_list>

namespace orv::graphics_dx8 {

// Direct3D 8 as the shared device code (orv/graphics_d3d) sees it: its interfaces, this plug-in's
// classes, and the calls whose form differs from Direct3D 9.
struct Api {
    static constexpr graphics::NativeInterface k_interface = graphics::NativeInterface::direct3d8;
    static constexpr platform::direct3d8::UINT k_sdk_version = platform::direct3d8::D3D_SDK_VERSION;
    // The first clear of a new device: the target only.
    static constexpr platform::direct3d8::DWORD k_first_clear_flags = 1;
    // One render target; the depth-stencil surface stays in place when it changes.
    static constexpr platform::direct3d8::DWORD k_render_target_count = 1;
    // Full-screen modes are enumerated in one list of every format.
    static constexpr std::initializer_list<platform::direct3d8::D3DFORMAT> k_mode_formats{
        platform::direct3d8::D3DFMT_UNKNOWN};

    using Direct3D = platform::direct3d8::IDirect3D8;
    using Device = platform::direct3d8::IDirect3DDevice8;
    using Surface = platform::direct3d8::IDirect3DSurface8;
    using NativeTexture = platform::direct3d8::IDirect3DTexture8;
    using NativeVertexBuffer = platform::direct3d8::IDirect3DVertexBuffer8;
    using NativeIndexBuffer = platform::direct3d8::IDirect3DIndexBuffer8;
    // Shaders are handles in Direct3D 8; 0 is the fixed-function pipeline.
    using VertexShaderHandle = platform::direct3d8::DWORD;
    using PixelShaderHandle = platform::direct3d8::DWORD;
    using Caps = platform::direct3d8::D3DCAPS8;
    using PresentParameters = platform::direct3d8::D3DPRESENT_PARAMETERS;
    using Material = platform::direct3d8::D3DMATERIAL8;

    using Texture = graphics_d3d::Texture<Api>;
    using CubeTexture = graphics_d3d::CubeTexture<Api>;
    using Primitive = graphics_d3d::Primitive<Api>;
    using PixelShader = graphics_dx8::PixelShader;
    using VertexShader = graphics_dx8::VertexShader;

    static platform::direct3d8::UINT adapter(graphics::DisplayAdapter adapter) { return to_dx8(adapter); }
    static platform::direct3d8::D3DPRIMITIVETYPE primitive_type(graphics::PrimitiveType type) {
        return to_dx8(type);
    }
    static platform::direct3d8::D3DFORMAT texture_format(graphics::TextureFormat format) { return to_dx8(format); }

    static Direct3D* create_direct3d() { return platform::direct3d8::Direct3DCreate8(k_sdk_version); }
    static platform::direct3d8::HRESULT enum_adapter_mode(Direct3D* d3d, platform::direct3d8::UINT adapter,
                                                          platform::direct3d8::D3DFORMAT,
                                                          platform::direct3d8::UINT mode,
                                                          platform::direct3d8::D3DDISPLAYMODE* display_mode) {
        return d3d->EnumAdapterModes(adapter, mode, display_mode);
    }
    static platform::direct3d8::HRESULT get_back_buffer(Device* device, Surface** surface) {
        return device->GetBackBuffer(0, platform::direct3d8::D3DBACKBUFFER_TYPE_MONO, surface);
    }
    // The one target becomes `surface` with the current depth-stencil surface kept; an empty
    // surface changes nothing.
    static platform::direct3d8::HRESULT set_render_target(Device* device, platform::direct3d8::DWORD,
                                                          Surface* surface);
    static platform::direct3d8::HRESULT create_texture(Device* device, platform::direct3d8::UINT width,
                                                       platform::direct3d8::UINT height,
                                                       platform::direct3d8::DWORD usage,
                                                       platform::direct3d8::D3DFORMAT format,
                                                       platform::direct3d8::D3DPOOL pool, NativeTexture** texture) {
        return device->CreateTexture(width, height, 1, usage, format, pool, texture);
    }
    // Asks Direct3D to move the texture into video memory now rather than at its first draw.
    static void preload(NativeTexture* texture) { texture->PreLoad(); }
    // The buffer carries its fixed-function vertex format.
    static platform::direct3d8::HRESULT create_vertex_buffer(Device* device, platform::direct3d8::UINT length,
                                                             platform::direct3d8::DWORD fvf,
                                                             NativeVertexBuffer** buffer) {
        return device->CreateVertexBuffer(length, platform::direct3d8::D3DUSAGE_WRITEONLY, fvf,
                                          platform::direct3d8::D3DPOOL_DEFAULT, buffer);
    }
    static platform::direct3d8::HRESULT create_index_buffer(Device* device, platform::direct3d8::UINT length,
                                                            NativeIndexBuffer** buffer) {
        return device->CreateIndexBuffer(length, platform::direct3d8::D3DUSAGE_WRITEONLY,
                                         platform::direct3d8::D3DFMT_INDEX16, platform::direct3d8::D3DPOOL_DEFAULT,
                                         buffer);
    }
    template <class Buffer>
    static platform::direct3d8::HRESULT lock_buffer(Buffer* buffer, platform::direct3d8::UINT offset,
                                                    platform::direct3d8::UINT size, void** data,
                                                    platform::direct3d8::DWORD flags) {
        return buffer->Lock(offset, size, reinterpret_cast<platform::direct3d8::BYTE**>(data), flags);
    }
    // The fixed-function vertex format is the vertex "shader" in Direct3D 8.
    static void set_vertex_format(Device* device, platform::direct3d8::DWORD fvf) { device->SetVertexShader(fvf); }
    static void set_stream_source(Device* device, NativeVertexBuffer* buffer, platform::direct3d8::UINT stride) {
        device->SetStreamSource(0, buffer, stride);
    }
    // Direct3D 8 keeps the base vertex index with the indices.
    static void set_indices(Device* device, NativeIndexBuffer* buffer) { device->SetIndices(buffer, 0); }
    static void draw_indexed_triangles(Device* device, platform::direct3d8::UINT vertex_count,
                                       platform::direct3d8::UINT triangle_count) {
        device->DrawIndexedPrimitive(platform::direct3d8::D3DPT_TRIANGLELIST, 0, vertex_count, 0, triangle_count);
    }
    // Every engine sampler id is a texture-stage state in Direct3D 8.
    static void set_sampler_state(Device* device, platform::direct3d8::DWORD stage, uint32_t,
                                  platform::direct3d8::DWORD state, platform::direct3d8::DWORD value) {
        device->SetTextureStageState(stage, state, value);
    }
    // Direct3D 8 has no scissor rectangle.
    static platform::direct3d8::HRESULT set_scissor_rectangle(Device*, const platform::direct3d8::RECT&) {
        return platform::direct3d8::D3D_OK;
    }
    static void set_no_vertex_shader(Device* device) { device->SetVertexShader(0); }
    static void set_no_pixel_shader(Device* device) { device->SetPixelShader(0); }
};

// The plug-in's classes: the shared ones over Direct3D 8.
class GraphicsDevice;
using Texture = Api::Texture;
using CubeTexture = Api::CubeTexture;
using Primitive = Api::Primitive;
using VertexBuffer = graphics_d3d::VertexBuffer<Api>;
using IndexBuffer = graphics_d3d::IndexBuffer<Api>;
using RenderTargetSet = graphics_d3d::RenderTargetSet<Api>;

}  // namespace orv::graphics_dx8
