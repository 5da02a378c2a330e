#pragma once
#include "platform/direct3d9/Backend.h"
#include "platform/direct3d9/Direct3D9.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::direct3d9 {

class StateTracker;
struct SurfaceResource;

// One vertex after the fixed-function vertex stage of the tracker: lit colours, two texture sets.
struct DrawVertex {
    float position[3];
    float diffuse[4];   // red, green, blue, alpha
    float specular[4];
    float texcoord[2][2];
};

struct DrawBatch {
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    uint32_t element_count = 0;       // vertices the primitives use (indices when indexed)
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;    // empty: vertices in order
};

// Back-buffer geometry chosen when the device is opened or reset.
struct BackBufferSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// What a device draws through. The device core evaluates Direct3D's rules (state, boxes, vertex
// processing) and hands the backend finished work; only backends know where pixels go.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Makes the drawing surface. parameters: width and height 0 take the window's client size.
    virtual HRESULT open(HWND focus_window, const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) = 0;
    virtual HRESULT resize(const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) = 0;
    // false: the backend draws no pixels, so the device skips vertex processing.
    virtual bool draws_pixels() const = 0;
    // boxes are within the target, already cut to the viewport and (when on) the scissor rectangle.
    virtual HRESULT clear(StateTracker& state, const std::vector<RECT>& boxes, DWORD flags, D3DCOLOR color,
                          float z, DWORD stencil) = 0;
    virtual HRESULT draw(StateTracker& state, const DrawBatch& batch) = 0;
    virtual HRESULT present(UINT interval) = 0;
    // Where drawing goes: the back buffer, or a render-target texture.
    virtual HRESULT set_render_target(const SurfaceResource& target) = 0;
    virtual Image read_back() = 0;
};

std::unique_ptr<RenderBackend> make_backend(Backend backend);

}  // namespace platform::direct3d9
