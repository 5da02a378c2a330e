/*
 * Supplies the steps in which Direct3D 8 differs from the shared device: changing the render
 * target, filling the presentation parameters and presenting. A DirectDraw object fetched once the
 * device exists lets a windowed present wait for the vertical blank, and it is dropped with the
 * other device objects. Without it, or in full screen, a frame goes straight to Present.
 */
#include "orv/graphics_dx8/GraphicsDevice.h"

namespace orv::graphics_dx8 {

using namespace platform::direct3d8;

HRESULT Api::set_render_target(Device* device, DWORD, Surface* surface) {
    if (surface == nullptr)
        return D3D_OK;
    // Direct3D 8 sets the target and the depth-stencil surface together: pass the current one on.
    Surface* depth_stencil = nullptr;
    // The getter adds a reference to the surface it returns, which the release below gives back.
    // Without that, each change of target would leave one more reference, and a later device reset
    // would fail on the surface still held.
    device->GetDepthStencilSurface(&depth_stencil);
    const HRESULT result = device->SetRenderTarget(surface, depth_stencil);
    graphics_d3d::release_and_null(depth_stencil);
    return result;
}

GraphicsDevice::GraphicsDevice(graphics::GraphicsDeviceContext* context) : Device(context) {}

// Releases no Direct3D object: the program calls `release` first.
GraphicsDevice::~GraphicsDevice() = default;

void GraphicsDevice::fill_presentation_parameters() {
    m_presentation.BackBufferWidth = m_parameters.width;
    m_presentation.BackBufferHeight = m_parameters.height;
    m_presentation.BackBufferFormat = m_display_mode.Format;
    m_presentation.hDeviceWindow = graphics_d3d::native_window(m_parameters);
    m_presentation.MultiSampleType = D3DMULTISAMPLE_NONE;
    m_presentation.Windowed = m_parameters.fullscreen ? FALSE : TRUE;
    m_presentation.EnableAutoDepthStencil = TRUE;
    if (m_parameters.fullscreen) {
        m_presentation.SwapEffect = D3DSWAPEFFECT_DISCARD;
        // 0 asks for the default refresh rate.
        m_presentation.FullScreen_RefreshRateInHz = 0;
        m_presentation.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    } else {
        m_presentation.SwapEffect = D3DSWAPEFFECT_FLIP;
    }
}

void GraphicsDevice::on_device_created() {
    // Only the windowed present uses it, and it can do without: the result is not looked at.
    void* direct_draw = nullptr;
    if (platform::direct_draw::DirectDrawCreateEx(nullptr, &direct_draw, platform::direct_draw::IID_IDirectDraw7,
                                                  nullptr) == platform::direct_draw::DD_OK)
        m_direct_draw = static_cast<platform::direct_draw::IDirectDraw7*>(direct_draw);
}

void GraphicsDevice::release_device_objects() {
    graphics_d3d::release_and_null(m_direct_draw);
}

std::string GraphicsDevice::failure_report_tail(int32_t result) const {
    return "; HRESULT = " + std::to_string(result);
}

int32_t GraphicsDevice::present() {
    if (m_device == nullptr)
        return D3DERR_INVALIDCALL;
    if (!m_parameters.fullscreen && m_direct_draw != nullptr)
        m_direct_draw->WaitForVerticalBlank(platform::direct_draw::DDWAITVB_BLOCKEND, nullptr);
    const HRESULT result = m_device->Present(nullptr, nullptr, nullptr, nullptr);
    // The result describes the state of the device, not of the frame: D3DERR_DEVICENOTRESET, for
    // one, means that a lost device can now be reset.
    return result == D3DERR_DEVICELOST ? result : m_device->TestCooperativeLevel();
}

}  // namespace orv::graphics_dx8
