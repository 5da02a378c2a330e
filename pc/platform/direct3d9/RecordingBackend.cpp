/*
 * Keeps a back buffer in plain memory, which resizing allocates and zeroes and colour clears fill.
 * Opening is the same as resizing, and clears leave the image alone while another render target is
 * set.
 */
#include "platform/direct3d9/RecordingBackend.h"

#include "platform/direct3d9/Resources.h"

namespace platform::direct3d9 {

namespace {
// Windowed devices without a size take the window's client area; a recording has no window, so
// it stands in with the scripted desktop's usual first window size.
constexpr uint32_t k_default_width = 640;
constexpr uint32_t k_default_height = 480;
}  // namespace

HRESULT RecordingBackend::open(HWND focus_window, const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) {
    return resize(parameters, size);
}

HRESULT RecordingBackend::resize(const D3DPRESENT_PARAMETERS& parameters, BackBufferSize* size) {
    // Each dimension falls back on its own: 800 x 0 becomes 800 x 480.
    size->width = parameters.BackBufferWidth ? parameters.BackBufferWidth : k_default_width;
    size->height = parameters.BackBufferHeight ? parameters.BackBufferHeight : k_default_height;
    m_back_buffer.width = size->width;
    m_back_buffer.height = size->height;
    // Widening to size_t first keeps the product from wrapping at 32 bits.
    m_back_buffer.bgra.assign(std::size_t(size->width) * size->height * 4, 0);
    m_opaque_back_buffer = parameters.BackBufferFormat != D3DFMT_A8R8G8B8;
    return D3D_OK;
}

HRESULT RecordingBackend::clear(StateTracker&, const std::vector<RECT>& boxes, DWORD flags, D3DCOLOR color, float,
                                DWORD) {
    // Depth or stencil clears without the target flag succeed without touching pixels.
    if (!(flags & D3DCLEAR_TARGET) || !m_drawing_to_back_buffer)
        return D3D_OK;
    for (const RECT& box : boxes)
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x) {
                // Rows are packed without padding: at width 640, pixel (2, 1) starts at byte (640
                // + 2) * 4 = 2568. Boxes must lie inside the buffer, with right and bottom
                // exclusive.
                uint8_t* pixel = &m_back_buffer.bgra[(std::size_t(y) * m_back_buffer.width + x) * 4];
                // Colour 0xFF336699 is stored as bytes 99, 66, 33, FF.
                pixel[0] = color & 0xFF;
                pixel[1] = (color >> 8) & 0xFF;
                pixel[2] = (color >> 16) & 0xFF;
                pixel[3] = m_opaque_back_buffer ? 0xFF : color >> 24;
            }
    return D3D_OK;
}

HRESULT RecordingBackend::set_render_target(const SurfaceResource& target) {
    m_drawing_to_back_buffer = target.kind == SurfaceKind::back_buffer;
    return D3D_OK;
}

}  // namespace platform::direct3d9
