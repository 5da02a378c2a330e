#pragma once
#include "platform/window/NativeWindow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Monitors and window placement as the renderer plug-ins use them to centre the program's window
// after a windowed reset. A monitor is an SDL display. Sizes and positions are those of the
// client area: the window manager adds its own frame, so AdjustWindowRect leaves a rectangle as
// it is and SetWindowPos sizes the client area.
namespace platform::window {

using BOOL = int32_t;
using DWORD = uint32_t;
using UINT = uint32_t;

struct Monitor;
using HMONITOR = const Monitor*;

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;  // the monitor less task bars and panels
    DWORD dwFlags = 0;
};

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;

constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_POPUP = 0x80000000;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;

// Placement in the Z order; only "not topmost" has a meaning here (the default).
inline const HWND HWND_NOTOPMOST = nullptr;

// The monitor showing most of the window; for a window on none (or without an SDL window) the
// primary monitor with MONITOR_DEFAULTTOPRIMARY or NEAREST, null with DEFAULTTONULL.
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info);
// The outer rectangle of a window whose client area is `rect`: the same rectangle here.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
// Moves and sizes the window's client area; shows it with SWP_SHOWWINDOW.
BOOL SetWindowPos(HWND window, HWND insert_after, int x, int y, int width, int height, UINT flags);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// SM_CXSCREEN and SM_CYSCREEN: the size of the primary display in pixels; 0 for any other index,
// and when there is no display.
int GetSystemMetrics(int index);

struct ScreenSize {
    int32_t width = 0;
    int32_t height = 0;
};

// What tests script and observe: a work area that replaces every monitor's, a screen size that
// replaces the primary display's, and the placements made, as
// "SetWindowPos(x, y, width, height, flags)".
struct PlacementTestHooks {
    std::optional<RECT> work_area;
    std::optional<ScreenSize> screen_size;
    std::vector<std::string> placements;
};
PlacementTestHooks& placement_test_hooks();

}  // namespace platform::window
