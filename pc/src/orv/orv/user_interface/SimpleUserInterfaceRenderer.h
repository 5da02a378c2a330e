#pragma once
#include "orv/mathematics/Box2.h"
#include "orv/render_system/BaseRenderer.h"

#include <cstdint>

namespace orv::render_system {
struct RenderParameters;
}

namespace orv::user_interface {

class BaseControl;
class UserInterfaceContext;

// Draws a window's whole control tree once a frame in window pixels: an orthographic projection,
// parents before children in list order, one scissor rectangle per drawn control. Hidden and
// fully transparent subtrees, and subtrees clipped to nothing, cost nothing.
class SimpleUserInterfaceRenderer : public render_system::BaseRenderer {
public:
    // Whole window pixels (x0, y0) to (x1, y1), right and bottom exclusive.
    using Box = mathematics::Box2<int32_t>;

    explicit SimpleUserInterfaceRenderer(UserInterfaceContext* context) : m_context(context) {}

    // Nothing to prepare: the whole tree is drawn afresh in `render`.
    void begin_frame() override {}

    // Draws the context's root control on the device of `render_context`, then sets the scissor
    // rectangle back to the whole back buffer.
    void render(render_system::RenderContext& render_context) override;

    // Draws `control` and its subtree clipped to `clip`.
    void render_control(render_system::RenderParameters& parameters, BaseControl& control, const Box& clip);

    // The axis-aligned bounding box of the control's box in window pixels, cut toward zero.
    // Raises Exception when a corner lies outside the 32-bit range.
    static Box control_screen_rectangle(const BaseControl& control);
    // `a` cut to `b`; an empty result keeps x1 >= x0 and y1 >= y0.
    static Box intersect(const Box& a, const Box& b);

private:
    UserInterfaceContext* m_context;  // not owned
};

}  // namespace orv::user_interface
