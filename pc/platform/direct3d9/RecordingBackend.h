#pragma once
#include "platform/direct3d9/RenderBackend.h"

namespace platform::direct3d9 {

// Draws nothing: the device's calls are in the recorder's log. It keeps a back buffer that clears
// fill, so that a test can see the clear colour and the cleared boxes without OpenGL.
class RecordingBackend : public RenderBackend {
public:
    HRESULT open(HWND focus_window, const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) override;
    HRESULT resize(const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) override;
    bool draws_pixels() const override { return false; }
    HRESULT clear(StateTracker& state, const std::vector<RECT>& boxes, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT draw(StateTracker& state, const DrawBatch& batch) override { return D3D_OK; }
    HRESULT present(UINT interval) override { return D3D_OK; }
    HRESULT set_render_target(const SurfaceResource& target) override;
    Image read_back() override { return m_drawing_to_back_buffer ? m_back_buffer : Image{}; }

private:
    Image m_back_buffer;
    bool m_drawing_to_back_buffer = true;
    bool m_opaque_back_buffer = true;  // X8R8G8B8: alpha reads as 1
};

}  // namespace platform::direct3d9
