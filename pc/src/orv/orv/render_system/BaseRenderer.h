#pragma once

namespace orv::render_system {

class RenderContext;

// Draws a window's control tree on the device of a render context; the user interface's
// renderer implements it.
class BaseRenderer {
public:
    virtual ~BaseRenderer() = default;

    // Called by the window once a frame inside the scene, just before `render`.
    virtual void begin_frame() = 0;
    // Draws the control tree; called between the device's begin_scene and end_scene.
    virtual void render(RenderContext& context) = 0;
};

}  // namespace orv::render_system
