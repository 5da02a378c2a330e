#pragma once
#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/Direct3D9.h"
#include "platform/direct3d9/RenderBackend.h"
#include "platform/direct3d9/Resources.h"
#include "platform/direct3d9/StateTracker.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::direct3d9 {

// The backend-neutral device under the Direct3D 9 and Direct3D 8 interfaces: the state tracker,
// the render targets and streams, Direct3D's validation and vertex processing, loss and reset.
// The interface objects log and translate; this does the work. Every public operation takes the
// device lock (devices are created for multithreaded use).
class DeviceCore {
public:
    DeviceCore(std::unique_ptr<RenderBackend> backend, const D3DCAPS9& caps);

    // Opens the backend and sets the state of a new device; false when the backend cannot draw.
    HRESULT open(HWND focus_window, const D3DPRESENT_PARAMETERS& parameters);

    std::recursive_mutex& lock() { return m_lock; }
    StateTracker& state() { return m_state; }
    const D3DCAPS9& caps() const { return m_caps; }
    const D3DPRESENT_PARAMETERS& parameters() const { return m_parameters; }

    HRESULT test_cooperative_level() const;
    HRESULT reset(const D3DPRESENT_PARAMETERS& parameters);
    HRESULT present();
    HRESULT begin_scene();
    HRESULT end_scene();
    HRESULT clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);

    std::shared_ptr<SurfaceResource> back_buffer() const { return m_back_buffer; }
    std::shared_ptr<SurfaceResource> depth_stencil() const { return m_depth_stencil; }
    std::shared_ptr<SurfaceResource> render_target(DWORD index) const;
    // Index 0 refuses null. Setting target 0 resets the viewport and scissor to the target's size.
    HRESULT set_render_target(DWORD index, std::shared_ptr<SurfaceResource> surface);

    HRESULT create_texture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                           std::shared_ptr<TextureResource>* texture);
    HRESULT create_buffer(bool index_buffer, UINT length, DWORD usage, DWORD fvf_or_format, D3DPOOL pool,
                          std::shared_ptr<BufferResource>* buffer);

    HRESULT set_stream_source(std::shared_ptr<BufferResource> buffer, UINT offset, UINT stride);
    HRESULT set_indices(std::shared_ptr<BufferResource> buffer, INT base_vertex_index);
    INT base_vertex_index() const { return m_base_vertex_index; }

    HRESULT draw_user(D3DPRIMITIVETYPE type, UINT primitive_count, const void* vertices, UINT stride);
    HRESULT draw_indexed_user(D3DPRIMITIVETYPE type, UINT min_vertex_index, UINT vertex_count,
                              UINT primitive_count, const void* indices, D3DFORMAT index_format,
                              const void* vertices, UINT stride);
    HRESULT draw(D3DPRIMITIVETYPE type, UINT start_vertex, UINT primitive_count);
    HRESULT draw_indexed(D3DPRIMITIVETYPE type, INT base_vertex_index, UINT min_vertex_index, UINT vertex_count,
                         UINT start_index, UINT primitive_count);

    Image read_back();

private:
    HRESULT adopt_size(const D3DPRESENT_PARAMETERS& parameters, BackBufferSize size);
    void reset_viewport_and_scissor(const SurfaceResource& target);
    HRESULT submit(D3DPRIMITIVETYPE type, UINT primitive_count, const uint8_t* vertices, UINT stride,
                   UINT first_vertex, UINT vertex_count, bool indexed);

    std::recursive_mutex m_lock;
    std::unique_ptr<RenderBackend> m_backend;
    D3DCAPS9 m_caps;
    D3DPRESENT_PARAMETERS m_parameters;
    StateTracker m_state;
    std::shared_ptr<SurfaceResource> m_back_buffer;
    std::shared_ptr<SurfaceResource> m_depth_stencil;
    std::array<std::shared_ptr<SurfaceResource>, 4> m_targets;
    std::shared_ptr<BufferResource> m_stream;
    UINT m_stream_offset = 0;
    UINT m_stream_stride = 0;
    std::shared_ptr<BufferResource> m_indices;
    INT m_base_vertex_index = 0;  // Direct3D 8 keeps it with the indices
    bool m_in_scene = false;
    // The draw being handed to the backend: kept between draws so that its vectors keep their
    // capacity and a draw allocates nothing. An indexed draw gathers its indices straight into it.
    DrawBatch m_batch;
};

// Vertices a primitive count needs, 0 for an unknown primitive type.
UINT vertices_for_primitives(D3DPRIMITIVETYPE type, UINT primitive_count);

}  // namespace platform::direct3d9
