#pragma once
#include <cstdint>

namespace orv::user_interface {

// What the window's own frame controls (WindowBorderControl, WindowHeaderControl) move and
// resize: the window's stored position and client size, applied by `move` (position) and
// `move_and_layout` (size, then the layout of the frame controls). The window implements it.
class FrameWindow {
public:
    virtual ~FrameWindow() = default;

    virtual void move_and_layout() = 0;
    virtual void move() = 0;

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

}  // namespace orv::user_interface
