#pragma once
#include <cstdint>

struct SDL_Window;

namespace platform::window {

struct NativeWindow;
using WindowProcedure = intptr_t (*)(NativeWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// The program's top-level window as the Windows-shaped code passes it around (the handle that
// GraphicsDeviceParameters carries). The graphics stand-ins draw into its SDL window, which must
// have been created with SDL_WINDOW_OPENGL; a null handle makes them draw into a hidden window of
// their own. The renderer plug-ins compile this declaration into their own copy and read only
// `sdl_window`; the rest is the window stand-in's per-window state.
struct NativeWindow {
    SDL_Window* sdl_window = nullptr;

    WindowProcedure procedure = nullptr;  // the class's procedure
    intptr_t user_data = 0;               // pointer-wide, so an object's address fits whole
    uint32_t style = 0;                   // WS_* bits
    bool visible = false;
    bool destroyed = false;  // DestroyWindow ran: hidden, and no further messages arrive
    // The client area last asked for, as x, y, width, height; SDL publishes it under
    // k_client_area_key for the graphics stand-ins.
    int32_t client_area[4] = {};
};

// The SDL window data (SDL_GetWindowData) holding a pointer to the window's `client_area`. SDL
// only stores a size asked for while the window is full screen, and does not apply it when the
// window leaves full screen: the graphics stand-ins apply it then, as the window's size.
constexpr const char* k_client_area_key = "platform.window.client_area";

using HWND = NativeWindow*;

// A rectangle in pixels; right and bottom are exclusive.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

}  // namespace platform::window
