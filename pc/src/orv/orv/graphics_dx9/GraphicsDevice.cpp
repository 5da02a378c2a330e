/*
 * Supplies the Direct3D 9 steps of the shared device: picking the adapter, reading the
 * capabilities and filling the presentation parameters. The adapter choice needs m_d3d and the
 * capabilities need m_device, so each step relies on that object existing already. The results
 * stay in members of the shared base.
 */
#include "orv/graphics_dx9/GraphicsDevice.h"


#include <cstring>
#include <string_view>

namespace orv::graphics_dx9 {

using namespace platform::direct3d9;

namespace {

bool names_perfhud(const D3DADAPTER_IDENTIFIER9& identifier) {
    // Description is a fixed array, so the length is bounded by its size and the search cannot run
    // past it even if no terminator is found.
    const std::string_view description(identifier.Description,
                                       strnlen(identifier.Description, sizeof identifier.Description));
    return description.find("PerfHUD") != std::string_view::npos;
}

}  // namespace

GraphicsDevice::GraphicsDevice(graphics::GraphicsDeviceContext* context) : Device(context) {}

// Releases no Direct3D object: the program calls `release` first.
GraphicsDevice::~GraphicsDevice() = default;

void GraphicsDevice::choose_adapter(uint32_t& device_type, uint32_t& behaviour) {
    // A performance-analysis adapter takes over whatever was asked for, on the reference device.
    for (UINT adapter = 0, count = m_d3d->GetAdapterCount(); adapter < count; ++adapter) {
        D3DADAPTER_IDENTIFIER9 identifier;
        // An adapter whose identifier cannot be read is skipped, which also keeps the
        // uninitialised record from being searched. The first match wins; with none, m_adapter and
        // both arguments keep the caller's values.
        if (SUCCEEDED(m_d3d->GetAdapterIdentifier(adapter, 0, &identifier)) && names_perfhud(identifier)) {
            m_adapter = adapter;
            device_type = D3DDEVTYPE_REF;
            behaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING;
            return;
        }
    }
}

void GraphicsDevice::on_device_created() {
    m_device->GetDeviceCaps(&m_caps);
}

void GraphicsDevice::fill_presentation_parameters() {
    m_presentation.BackBufferFormat = m_display_mode.Format;
    m_presentation.BackBufferCount = 1;
    m_presentation.MultiSampleType = D3DMULTISAMPLE_NONE;
    m_presentation.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_presentation.EnableAutoDepthStencil = TRUE;
    m_presentation.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    m_presentation.Windowed = m_parameters.fullscreen ? FALSE : TRUE;
    if (m_parameters.fullscreen) {
        m_presentation.hDeviceWindow = graphics_d3d::native_window(m_parameters);
        // 0 leaves the refresh rate to the default, as a windowed device requires as well.
        m_presentation.FullScreen_RefreshRateInHz = 0;
        m_presentation.BackBufferWidth = m_parameters.width;
        m_presentation.BackBufferHeight = m_parameters.height;
    }
    // Windowed: size 0 takes the window's client area.
}

void GraphicsDevice::before_reset() {
    // Only the interval is written again; the other parameters keep what they hold.
    m_presentation.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
}

}  // namespace orv::graphics_dx9
