#pragma once
#include <cstdint>

struct SDL_Window;

namespace platform::window {

// The program's top-level window as the Windows-shaped code passes it around (the handle that
// GraphicsDeviceParameters carries). The graphics stand-ins draw into its SDL window, which must
// have been created with SDL_WINDOW_OPENGL; a null handle makes them draw into a hidden window of
// their own.
struct NativeWindow {
    SDL_Window* sdl_window = nullptr;
};

using HWND = NativeWindow*;

// A rectangle in pixels; right and bottom are exclusive.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

}  // namespace platform::window
