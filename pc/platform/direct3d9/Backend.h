#pragma once
#include "platform/direct3d9/Direct3D9.h"

#include <cstdint>
#include <vector>

namespace platform::direct3d9 {

enum class Backend {
    opengl,     // OpenGL 2.1 compatibility through SDL2 (offscreen Mesa when SDL_VIDEODRIVER=offscreen)
    recording,  // no drawing: the call log, scripted adapters and results, a cleared back buffer
};

// Chooses the backend of the Direct3D objects created afterwards (Direct3D 9 and 8 alike); the
// default is OpenGL. Objects already made keep theirs.
void select_backend(Backend backend);
Backend selected_backend();

// The pixels of a surface, top row first, 4 bytes per pixel in memory order blue, green, red, alpha.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bgra;

    // 0xAARRGGBB, like D3DCOLOR.
    uint32_t pixel(uint32_t x, uint32_t y) const;
};

// The device's current render target 0 as it is now (call it before Present: after it the back
// buffer's content is undefined). Empty on an invalid device.
Image read_back_buffer(IDirect3DDevice9* device);

// The top-left width x height pixels of the back buffer of the OpenGL context current on this
// thread, whoever made it current; empty when none is. A program that loads a renderer plug-in
// (which carries its own copy of this stand-in) reads the plug-in's frame through it.
Image read_opengl_back_buffer(uint32_t width, uint32_t height);

}  // namespace platform::direct3d9
