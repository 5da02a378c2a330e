#pragma once
#include "orv/graphics/Enumerations.h"

#include <cstdint>

namespace orv::graphics {

// The program's top-level window as the window stand-in hands it out. The device only passes it
// on to the native layer (focus window, re-centring), so it stays opaque here.
struct NativeWindow;
using WindowHandle = NativeWindow*;

// The creation block the program passes to `GraphicsDevice::create`; the device keeps a copy.
// The program creates its device windowed at the window's client size, all else 0.
struct GraphicsDeviceParameters {
    uint32_t width = 640;     // back-buffer pixels
    uint32_t height = 480;    // back-buffer pixels
    bool fullscreen = false;  // exclusive full screen
    // Direct3D format number of the back buffer; 0 = the desktop's current format (the first
    // validation replaces 0 by the desktop format and keeps it).
    uint32_t back_buffer_format = 0;
    uint8_t reserved = 0;  // passed as 0; `create` sets it to 0 on success; nothing reads it
    DisplayAdapter adapter = da_primary;
    WindowHandle window = nullptr;  // focus window of the device; the window `restore` re-centres
};

}  // namespace orv::graphics
