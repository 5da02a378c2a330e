/*
 * Walks the control tree from the root and draws each visible control in window pixels. render
 * sets up the projection and the starting clip; render_control then narrows the clip, sets the
 * scissor and world matrix, draws the control and recurses into its children. The render
 * parameters are one object shared by the whole walk, so each control sets its own world matrix
 * before drawing.
 */
#include "orv/user_interface/SimpleUserInterfaceRenderer.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/BaseControlRenderable.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <algorithm>

#include <cmath>

namespace orv::user_interface {

namespace {

// A control whose combined alpha is not above this draws nothing, nor do its children.
constexpr float k_visible_alpha = 0.0001f;

// The lower bound is the next float below -2^31, so -2^31 itself passes. The check comes first
// because converting a float outside the int32_t range is undefined; the cast drops the fraction,
// 10.9 to 10 and -0.5 to 0.
int32_t to_pixel(float coordinate) {
    // 2^31 is exact in float; NaN fails both tests.
    if (!(coordinate > -2147483904.0f && coordinate < 2147483648.0f))
        throw Exception(MessageFormat("a control's screen corner {0} lies outside the window's pixel range",
                                      static_cast<double>(coordinate), ""));
    return static_cast<int32_t>(coordinate);
}

}  // namespace

void SimpleUserInterfaceRenderer::render(render_system::RenderContext& render_context) {
    render_system::RenderParameters parameters;
    parameters.render_context = &render_context;
    parameters.flags = render_system::RenderParameters::k_frame_start;

    graphics::GraphicsDevice& device = render_context.device();
    const auto width = static_cast<int32_t>(device.m_parameters.width);
    const auto height = static_cast<int32_t>(device.m_parameters.height);
    // Window pixel (0, 0) goes to the top-left corner (-1, 1), (W, H) to the bottom-right (1, -1).
    parameters.projection = mathematics::Matrix4x4<float>::identity();
    // For a window 800 wide the scale is 0.0025, so x = 400 gives 400 * 0.0025 - 1 = 0, the
    // middle. The y scale is negative because window y grows downwards. The shifts sit in the
    // fourth row, as points are row vectors.
    parameters.projection.e11 = 2.0f / static_cast<float>(width);
    parameters.projection.e22 = -2.0f / static_cast<float>(height);
    parameters.projection.e41 = -1.0f;
    parameters.projection.e42 = 1.0f;

    const Box window{{0, 0}, {width, height}};
    if (m_context && m_context->root())
        render_control(parameters, *m_context->root(), window);
    device.set_scissor_rectangle(0, 0, width, height);
}

void SimpleUserInterfaceRenderer::render_control(render_system::RenderParameters& parameters,
                                                 BaseControl& control, const Box& clip) {
    // Written as a negated comparison so that a NaN alpha also counts as invisible.
    if (!control.m_visible || !(control.combined_colour().a > k_visible_alpha))
        return;
    // A control that does not clip its children passes the parent's clip on unchanged, so both it
    // and they may draw outside its box. Its screen rectangle is then not computed.
    const Box box = control.m_clip_children ? intersect(control_screen_rectangle(control), clip) : clip;
    if (box.max.x - box.min.x < 1 || box.max.y - box.min.y < 1)
        return;
    // Set anew for each control, since the scissor is not put back after a subtree and a sibling
    // would otherwise inherit it.
    parameters.render_context->device().set_scissor_rectangle(box.min.x, box.min.y, box.max.x, box.max.y);
    if (const auto& renderable = control.renderable()) {
        parameters.world = control.world_transform();
        parameters.flags |= render_system::RenderParameters::k_world_changed;
        renderable->render(parameters);
    }
    // The count is read again before each child: drawing may not change the tree, but a child
    // list that shrinks must not be read past its end.
    for (std::size_t i = 0; i < control.children().size(); ++i) {
        // Held by value, so it does not refer into a list that may change during the call.
        const BaseControl::ControlPtr child = control.children()[i];
        render_control(parameters, *child, box);
    }
}

// All four corners are transformed because a rotated box may have its extremes at any of them. A
// 100 x 20 box with no alignment offset, moved by (10, 5), gives (10, 5) to (110, 25).
SimpleUserInterfaceRenderer::Box SimpleUserInterfaceRenderer::control_screen_rectangle(
    const BaseControl& control) {
    using Matrix = BaseControl::Matrix;
    const BaseControl::Point origin = control.alignment_offset();
    const float x0 = origin.x;
    const float y0 = origin.y;
    const float x1 = origin.x + control.width();
    const float y1 = origin.y + control.height();
    const Matrix& world = control.world_transform();
    // The infinities give way to the first real corner. If an axis is NaN at every corner they
    // remain, and to_pixel raises.
    float min_x = INFINITY;
    float min_y = INFINITY;
    float max_x = -INFINITY;
    float max_y = -INFINITY;
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x0, y1}, std::pair{x1, y1}, std::pair{x1, y0}}) {
        const Matrix::Row corner = Matrix::transform({x, y, 0, 1}, world);
        min_x = std::min(min_x, corner.x);
        min_y = std::min(min_y, corner.y);
        max_x = std::max(max_x, corner.x);
        max_y = std::max(max_y, corner.y);
    }
    return {{to_pixel(min_x), to_pixel(min_y)}, {to_pixel(max_x), to_pixel(max_y)}};
}

// For x ranges 0 to 10 and 20 to 30, min is 20 and max is raised from 10 to 20: width 0, at which
// render_control stops.
SimpleUserInterfaceRenderer::Box SimpleUserInterfaceRenderer::intersect(const Box& a, const Box& b) {
    Box r;
    r.min.x = std::max(a.min.x, b.min.x);
    r.min.y = std::max(a.min.y, b.min.y);
    r.max.x = std::max(std::min(a.max.x, b.max.x), r.min.x);
    r.max.y = std::max(std::min(a.max.y, b.max.y), r.min.y);
    return r;
}

}  // namespace orv::user_interface
