/*
 * Answers monitor and screen size questions from SDL's displays, and moves, sizes and shows
 * windows through their SDL window. MonitorFromWindow gives the handle that GetMonitorInfoA turns
 * back into a display index. Values set in placement_test_hooks replace the SDL queries, and
 * SetWindowPos logs each call there.
 */
#include "platform/window/WindowPlacement.h"

#include <SDL2/SDL.h>

namespace platform::window {

namespace {

// A monitor handle is the SDL display index plus one, so that display 0 is not null.
HMONITOR monitor_of_display(int display) {
    return reinterpret_cast<HMONITOR>(static_cast<intptr_t>(display) + 1);
}

int display_of_monitor(HMONITOR monitor) {
    return static_cast<int>(reinterpret_cast<intptr_t>(monitor) - 1);
}

// SDL gives a corner and a size, RECT the edges: x 100 with width 800 becomes left 100 and right
// 900.
RECT to_rect(const SDL_Rect& rect) {
    return {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
}

}  // namespace

PlacementTestHooks& placement_test_hooks() {
    static PlacementTestHooks hooks;
    return hooks;
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
    if (window != nullptr && window->sdl_window != nullptr) {
        const int display = SDL_GetWindowDisplayIndex(window->sdl_window);
        // SDL reports failure as a negative index, which takes the same fallback as a window
        // without an SDL window.
        if (display >= 0)
            return monitor_of_display(display);
    }
    return flags == MONITOR_DEFAULTTONULL ? nullptr : monitor_of_display(0);
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info) {
    if (monitor == nullptr || info == nullptr)
        return 0;
    const auto& hooks = placement_test_hooks();
    if (hooks.work_area) {
        info->rcMonitor = *hooks.work_area;
        info->rcWork = *hooks.work_area;
        info->dwFlags = display_of_monitor(monitor) == 0 ? 1 : 0;
        return 1;
    }
    // The video subsystem is counted: this keeps it alive only for the query.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 0;
    SDL_Rect bounds;
    SDL_Rect usable;
    const int display = display_of_monitor(monitor);
    const bool found =
        SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0;
    // Runs whether or not the queries succeeded, to balance the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!found)
        return 0;
    info->rcMonitor = to_rect(bounds);
    info->rcWork = to_rect(usable);
    info->dwFlags = display == 0 ? 1 : 0;  // the primary monitor
    return 1;
}

int GetSystemMetrics(int index) {
    if (index != SM_CXSCREEN && index != SM_CYSCREEN)
        return 0;
    ScreenSize size;
    if (const auto& scripted = placement_test_hooks().screen_size) {
        size = *scripted;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return 0;
        SDL_Rect bounds;
        // When the query fails, size keeps its initial value and the call returns that.
        if (SDL_GetDisplayBounds(0, &bounds) == 0)
            size = {bounds.w, bounds.h};
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return index == SM_CXSCREEN ? size.width : size.height;
}

BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL) {
    // The rectangle stays as it is: window positions and sizes here mean the client area, so no
    // frame is added.
    return rect != nullptr ? 1 : 0;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
    placement_test_hooks().placements.push_back("SetWindowPos(" + std::to_string(x) + ", " +
                                                std::to_string(y) + ", " + std::to_string(width) + ", " +
                                                std::to_string(height) + ", " + std::to_string(flags) + ")");
    // Without an SDL window the call still counts as done, but client_area keeps its old values.
    if (window == nullptr || window->sdl_window == nullptr)
        return window != nullptr ? 1 : 0;
    // client_area holds x, y, width and height in that order and must change together with the SDL
    // window. With SWP_NOSIZE entries 2 and 3 stay, with SWP_NOMOVE entries 0 and 1.
    if ((flags & SWP_NOSIZE) == 0) {
        SDL_SetWindowSize(window->sdl_window, width, height);
        window->client_area[2] = width;
        window->client_area[3] = height;
    }
    if ((flags & SWP_NOMOVE) == 0) {
        SDL_SetWindowPosition(window->sdl_window, x, y);
        window->client_area[0] = x;
        window->client_area[1] = y;
    }
    if ((flags & SWP_SHOWWINDOW) != 0)
        SDL_ShowWindow(window->sdl_window);
    return 1;
}

}  // namespace platform::window
