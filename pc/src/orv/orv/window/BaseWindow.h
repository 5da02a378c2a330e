#pragma once
#include "orv/mathematics/Dimensions2.h"

#include <cstdint>

namespace orv::window {

// A top-level window as the application drives it. The order of the virtual operations is
// fixed: the application and the window are built against it.
class BaseWindow {
public:
    using Size = mathematics::Dimensions2<int32_t>;  // x = width, y = height, in pixels

    // 0.
    virtual ~BaseWindow() = default;
    // 1. Handles the messages waiting for the window; false once the quit message was seen.
    virtual bool pump_messages() = 0;
    // 2. Makes the native window and everything that hangs on it. False when it cannot run.
    virtual bool init() = 0;
    // 3-8.
    virtual void minimize() = 0;
    virtual void maximize() = 0;
    virtual void close() = 0;
    // Applies the stored position and size, then lays out the window's own frame.
    virtual void move_and_layout() = 0;
    // Applies the stored position.
    virtual void move() = 0;
    virtual void show() = 0;
    // 9. The switch between full screen and a window; nothing by default.
    virtual void set_fullscreen(bool full_screen) {}
    // 10. A new client size for the picture (the stored size is kept); nothing by default.
    virtual void resize(const Size& size) {}
};

}  // namespace orv::window
