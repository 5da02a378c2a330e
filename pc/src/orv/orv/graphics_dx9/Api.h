/*
 * Gives the shared device templates one set of type names and static calls that map onto Direct3D
 * 9. The templates take this struct as a parameter, so each call is resolved at compile time and
 * the struct holds no state. Engine values pass through the to_dx9 conversions, while sizes, flags
 * and native pointers go on to the interface with the extra arguments that Direct3D 9 wants. Calls
 * that return an HRESULT hand it back unchecked, and the void ones drop it.
 */
#pragma once
#include "orv/graphics/DeviceStateTables.h"
#include "orv/graphics_d3d/Forward.h"
#include "orv/graphics_dx9/Conversions.h"
#include "orv/graphics_dx9/Shader.h"

#include "platform/direct3d9/Direct3D9.h"

#include <initializer_list>

namespace orv::graphics_dx9 {


// Direct3D 9 as the shared device code (orv/graphics_d3d) sees it: its interfaces, this plug-in's
// classes, and the calls whose form differs from Direct3D 8.
struct Api {
    static constexpr graphics::NativeInterface k_interface = graphics::NativeInterface::direct3d9;
    static constexpr platform::direct3d9::UINT k_sdk_version = platform::direct3d9::D3D_SDK_VERSION;
    // The first clear of a new device: target, depth and stencil.
    static constexpr platform::direct3d9::DWORD k_first_clear_flags = 7;
    // Direct3D 9 has at most four targets, so indices run from 0 to 3. An adapter may support
    // fewer, which NumSimultaneousRTs in its capabilities tells.
    static constexpr platform::direct3d9::DWORD k_render_target_count = 4;
    // Full-screen modes are enumerated per format: these lists, in this order.
    static constexpr std::initializer_list<platform::direct3d9::D3DFORMAT> k_mode_formats{
        platform::direct3d9::D3DFMT_X8R8G8B8, platform::direct3d9::D3DFMT_A8R8G8B8};

    using Direct3D = platform::direct3d9::IDirect3D9;
    using Device = platform::direct3d9::IDirect3DDevice9;
    using Surface = platform::direct3d9::IDirect3DSurface9;
    using NativeTexture = platform::direct3d9::IDirect3DTexture9;
    using NativeVertexBuffer = platform::direct3d9::IDirect3DVertexBuffer9;
    using NativeIndexBuffer = platform::direct3d9::IDirect3DIndexBuffer9;
    using VertexShaderHandle = platform::direct3d9::IDirect3DVertexShader9*;
    using PixelShaderHandle = platform::direct3d9::IDirect3DPixelShader9*;
    using Caps = platform::direct3d9::D3DCAPS9;
    using PresentParameters = platform::direct3d9::D3DPRESENT_PARAMETERS;
    using Material = platform::direct3d9::D3DMATERIAL9;

    using Texture = graphics_d3d::Texture<Api>;
    using CubeTexture = graphics_d3d::CubeTexture<Api>;
    using Primitive = graphics_d3d::Primitive<Api>;
    using PixelShader = Shader<graphics::PixelShader, platform::direct3d9::IDirect3DPixelShader9>;
    using VertexShader = Shader<graphics::VertexShader, platform::direct3d9::IDirect3DVertexShader9>;

    static platform::direct3d9::UINT adapter(graphics::DisplayAdapter adapter) { return to_dx9(adapter); }
    static platform::direct3d9::D3DPRIMITIVETYPE primitive_type(graphics::PrimitiveType type) {
        return to_dx9(type);
    }
    static platform::direct3d9::D3DFORMAT texture_format(graphics::TextureFormat format) { return to_dx9(format); }

    // Gives null when the runtime cannot serve this SDK version. Otherwise the caller owns the
    // reference and must release it.
    static Direct3D* create_direct3d() { return platform::direct3d9::Direct3DCreate9(k_sdk_version); }
    // `mode` counts within `format` alone, so an enumeration starts again at 0 for each entry of
    // k_mode_formats.
    static platform::direct3d9::HRESULT enum_adapter_mode(Direct3D* d3d, platform::direct3d9::UINT adapter,
                                                          platform::direct3d9::D3DFORMAT format,
                                                          platform::direct3d9::UINT mode,
                                                          platform::direct3d9::D3DDISPLAYMODE* display_mode) {
        return d3d->EnumAdapterModes(adapter, format, mode, display_mode);
    }
    // The first 0 is the swap chain, the second the back buffer within it. The surface comes with
    // an added reference that the caller must release, or a later device reset fails.
    static platform::direct3d9::HRESULT get_back_buffer(Device* device, Surface** surface) {
        return device->GetBackBuffer(0, 0, platform::direct3d9::D3DBACKBUFFER_TYPE_MONO, surface);
    }
    // Target `index`; the depth-stencil surface is a separate binding in Direct3D 9.
    static platform::direct3d9::HRESULT set_render_target(Device* device, platform::direct3d9::DWORD index,
                                                          Surface* surface) {
        // A null surface switches off a target from 1 to 3, but target 0 cannot be empty and the
        // call then fails. A new target also sets the viewport to its full size, so a smaller
        // viewport has to be set afterwards.
        return device->SetRenderTarget(index, surface);
    }
    static platform::direct3d9::HRESULT create_texture(Device* device, platform::direct3d9::UINT width,
                                                       platform::direct3d9::UINT height,
                                                       platform::direct3d9::DWORD usage,
                                                       platform::direct3d9::D3DFORMAT format,
                                                       platform::direct3d9::D3DPOOL pool, NativeTexture** texture) {
        // The 1 asks for a single level with no mipmaps; the closing null is the shared handle,
        // which is not used.
        return device->CreateTexture(width, height, 1, usage, format, pool, texture, nullptr);
    }
    // Nothing to ask for: the managed pool makes textures resident when they are drawn.
    static void preload(NativeTexture*) {}
    // The buffer has no fixed-function format of its own: `bind` sets one on the device.
    static platform::direct3d9::HRESULT create_vertex_buffer(Device* device, platform::direct3d9::UINT length,
                                                             platform::direct3d9::DWORD,
                                                             NativeVertexBuffer** buffer) {
        // Resources in the default pool do not survive a device reset: they must be released
        // before it and created and filled again after it.
        return device->CreateVertexBuffer(length, platform::direct3d9::D3DUSAGE_WRITEONLY, 0,
                                          platform::direct3d9::D3DPOOL_DEFAULT, buffer, nullptr);
    }
    static platform::direct3d9::HRESULT create_index_buffer(Device* device, platform::direct3d9::UINT length,
                                                            NativeIndexBuffer** buffer) {
        // `length` is in bytes and each index takes 2, so 300 indices need 600. A 16-bit index
        // cannot reach a vertex beyond 65535.
        return device->CreateIndexBuffer(length, platform::direct3d9::D3DUSAGE_WRITEONLY,
                                         platform::direct3d9::D3DFMT_INDEX16, platform::direct3d9::D3DPOOL_DEFAULT,
                                         buffer, nullptr);
    }
    // A template because the vertex and index buffer interfaces each declare their own Lock.
    // Offset and size are in bytes, and 0 for both locks the whole buffer.
    template <class Buffer>
    static platform::direct3d9::HRESULT lock_buffer(Buffer* buffer, platform::direct3d9::UINT offset,
                                                    platform::direct3d9::UINT size, void** data,
                                                    platform::direct3d9::DWORD flags) {
        return buffer->Lock(offset, size, data, flags);
    }
    // The format is a state separate from the vertex shader here, so setting it does not unbind a
    // shader; set_no_vertex_shader does that.
    static void set_vertex_format(Device* device, platform::direct3d9::DWORD fvf) { device->SetFVF(fvf); }
    // Stream 0 is read from byte 0 of the buffer. `stride` is the size of one vertex in bytes and
    // has to agree with the format given to set_vertex_format.
    static void set_stream_source(Device* device, NativeVertexBuffer* buffer, platform::direct3d9::UINT stride) {
        device->SetStreamSource(0, buffer, 0, stride);
    }
    static void set_indices(Device* device, NativeIndexBuffer* buffer) { device->SetIndices(buffer); }
    // Base vertex, lowest index and first index are all 0, so drawing starts at the front of the
    // bound buffers. `vertex_count` must cover every vertex the indices name: a quad passes 4
    // vertices and 2 triangles, and 6 indices are read.
    static void draw_indexed_triangles(Device* device, platform::direct3d9::UINT vertex_count,
                                       platform::direct3d9::UINT triangle_count) {
        device->DrawIndexedPrimitive(platform::direct3d9::D3DPT_TRIANGLELIST, 0, 0, vertex_count, 0,
                                     triangle_count);
    }
    // Engine sampler ids below 7 are sampler states of the stage, the others texture-stage states.
    static void set_sampler_state(Device* device, platform::direct3d9::DWORD stage, uint32_t engine_state,
                                  platform::direct3d9::DWORD state, platform::direct3d9::DWORD value) {
        // The engine id only picks the call; `state` is already the native number. That number
        // could not decide, because the two native lists overlap: 1 is D3DSAMP_ADDRESSU in one and
        // D3DTSS_COLOROP in the other.
        if (engine_state < graphics::k_first_texture_stage_state_id)
            device->SetSamplerState(stage, state, value);
        else
            device->SetTextureStageState(stage, state, value);
    }
    // The rectangle clips only while the D3DRS_SCISSORTESTENABLE render state is on; setting it
    // here does not turn that on.
    static platform::direct3d9::HRESULT set_scissor_rectangle(Device* device,
                                                              const platform::direct3d9::RECT& rectangle) {
        return device->SetScissorRect(&rectangle);
    }
    // With no vertex shader bound, vertices go through the fixed-function pipeline, which reads
    // them by the current vertex format.
    static void set_no_vertex_shader(Device* device) { device->SetVertexShader(nullptr); }
    static void set_no_pixel_shader(Device* device) { device->SetPixelShader(nullptr); }
};

// The plug-in's classes: the shared ones over Direct3D 9.
class GraphicsDevice;
using Texture = Api::Texture;
using CubeTexture = Api::CubeTexture;
using Primitive = Api::Primitive;
using VertexBuffer = graphics_d3d::VertexBuffer<Api>;
using IndexBuffer = graphics_d3d::IndexBuffer<Api>;
using RenderTargetSet = graphics_d3d::RenderTargetSet<Api>;

}  // namespace orv::graphics_dx9
