/*
 * Holds the parts of device creation and reset that do not depend on the Direct3D version, so they
 * are plain functions rather than template members. Creation takes its behaviour flags from here
 * and, on failure, builds and shows a report. A windowed reset uses the centring code to fit the
 * window to a new size.
 */
#include "orv/graphics_d3d/Device.h"

#include "platform/direct3d9/Direct3D9.h"

namespace orv::graphics_d3d {

std::string creation_report(const graphics::GraphicsDeviceParameters& parameters, uint32_t back_buffer_width,
                            uint32_t back_buffer_height, uint32_t format, int32_t windowed,
                            uint32_t depth_stencil_format) {
    // The casts print unsigned values as signed decimals, so 0xFFFFFFFF appears as -1.
    return "CPWidth = " + std::to_string(static_cast<int32_t>(parameters.width)) +
           "; CPHeight = " + std::to_string(static_cast<int32_t>(parameters.height)) +
           "; Width = " + std::to_string(back_buffer_width) + "; Height = " + std::to_string(back_buffer_height) +
           "; Format = " + std::to_string(static_cast<int32_t>(format)) + "; Windowed = " +
           std::to_string(windowed) +
           "; DepthStencilFormat = " + std::to_string(static_cast<int32_t>(depth_stencil_format));
}

void show_failure(const std::string& text) {
    platform::window::MessageBoxA(nullptr, text.c_str(), "Debug", platform::window::MB_OK);
}

void centre_window(platform::window::HWND handle, uint32_t width, uint32_t height) {
    namespace window = platform::window;
    window::MONITORINFO monitor;
    window::GetMonitorInfoA(window::MonitorFromWindow(handle, window::MONITOR_DEFAULTTOPRIMARY), &monitor);
    window::RECT outer{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    window::AdjustWindowRect(&outer, window::WS_VISIBLE | window::WS_CAPTION | window::WS_MINIMIZEBOX, 0);
    // AdjustWindowRect moves left and top below zero to make room for the frame, so the outer size
    // is a difference, not right and bottom alone.
    const int32_t outer_width = outer.right - outer.left;
    const int32_t outer_height = outer.bottom - outer.top;
    const window::RECT& work = monitor.rcWork;
    // A 1286 wide window in a work area from 0 to 1920 gets x = (1920 - 1286) / 2 = 317.
    const int32_t x = work.left + (work.right - work.left - outer_width) / 2;
    const int32_t y = work.top + (work.bottom - work.top - outer_height) / 2;
    window::SetWindowPos(handle, window::HWND_NOTOPMOST, x, y, outer_width, outer_height, window::SWP_SHOWWINDOW);
}

uint32_t behaviour_flags(uint32_t device_caps, uint32_t vertex_shader_version) {
    using namespace platform::direct3d9;
    const uint32_t processing = (device_caps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0 &&
                                        vertex_shader_version > d3d_vs_version(1, 0)
                                    ? D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE
                                    : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    // The loader thread creates and fills textures while the frame draws.
    return processing | D3DCREATE_MULTITHREADED;
}

}  // namespace orv::graphics_d3d
