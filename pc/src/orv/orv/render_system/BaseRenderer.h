#pragma once

namespace orv::render_system {

class RenderContext;

// Draws a window's control tree on the device of a render context; the user interface's
// renderer implements it.
class BaseRenderer {
public:
    virtual ~BaseRenderer() = default;

    virtual void render(RenderContext& context) = 0;
};

}  // namespace orv::render_system
