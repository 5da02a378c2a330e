/*
 * Renders small control trees and reads back the calls that a logging device received. The
 * renderer walks from the root down, sets a scissor for each control it visits, and draws the
 * control if it has a renderable. The clip is passed on to the children, and controls that are
 * hidden, nearly transparent or fully clipped drop out together with their subtree. The other
 * tests check the parameters given to a renderable, the empty frame slot and the box arithmetic
 * behind the scissors.
 */
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/BaseButtonControl.h"
#include "orv/user_interface/SimpleImageSetRenderable.h"
#include "orv/user_interface/SimpleUserInterfaceRenderer.h"
#include "orv/user_interface/StretchRectangleRenderable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RecordingRenderable.h"
#include "UiDrawWorld.h"

namespace orv::user_interface {
namespace {

using Box = SimpleUserInterfaceRenderer::Box;
using Calls = std::vector<std::string>;
using test::UiDrawWorld;

// The scissor and draw calls of a frame, in order.
Calls frame_calls(UiDrawWorld& ui) {
    // Scissor calls keep their numbers, while draws are shortened to one word, since here only
    // their place in the sequence matters.
    Calls out;
    for (const std::string& call : ui.calls())
        if (call.rfind("set_scissor_rectangle", 0) == 0 || call.rfind("draw_", 0) == 0)
            out.push_back(call.rfind("draw_", 0) == 0 ? "draw" : call);
    return out;
}

// Adds the control to its parent, then places it, gives it an image and sizes it. Without an image
// the caller attaches its own renderable after the size is set.
std::shared_ptr<BaseControl> add(UiDrawWorld& ui, BaseControl& parent, float x, float y, float w, float h,
                                 bool with_image = true) {
    auto control = std::make_shared<BaseButtonControl>("c", ui.context.get());
    parent.add_child(control);
    control->set_position(x, y);
    if (with_image)  // before the size: the image set builds on size changes only
        control->set_renderable(std::make_shared<SimpleImageSetRenderable>(
            SimpleImageSetRenderable::Point{0, 0}, *ui.render_context, SimpleImageSetRenderable::Point{8, 8},
            1));
    control->set_size(w, h);
    return control;
}

TEST(SimpleUserInterfaceRendererTest, ScissorPerDrawnControlClippingSkipsAndTheFinalFullScissor) {
    UiDrawWorld ui;
    BaseControl& root = *ui.context->root();
    auto panel = add(ui, root, 10, 20, 100, 50, false);
    panel->set_renderable(std::make_shared<StretchRectangleRenderable>(
        StretchRectangleRenderable::Point{186, 90}, *ui.render_context,
        StretchRectangleRenderable::Point{27, 24}, 8));
    // A clipping control narrows the scissor for itself as well as its children: (10, 20) plus 100
    // x 50 gives the box (10, 20, 110, 70).
    panel->m_clip_children = true;
    // On screen this is (90, 50) to (140, 90). The scissor set for it is the panel's box, not its
    // own.
    add(ui, *panel, 80, 30, 50, 40);  // reaches past the panel: cut at its box
    auto open = add(ui, root, 300, 300, 20, 20);
    // On screen this is (630, 470) to (680, 520). Its parent does not clip, so the scissor stays
    // the whole window.
    add(ui, *open, 330, 170, 50, 50);  // past the window: cut only there
    auto faint = add(ui, root, 0, 0, 10, 10);
    // This alpha of 0.00005 is skipped along with its child, while 0.001 below is still drawn, so
    // the cutoff lies between the two.
    faint->m_colour = {1, 1, 1, 0.00005f};
    faint->update_world_colours();
    add(ui, *faint, 0, 0, 10, 10);
    auto dim = add(ui, root, 0, 0, 10, 10);
    dim->m_colour = {1, 1, 1, 0.001f};
    dim->update_world_colours();
    // Hidden, so it gets neither a scissor nor a draw.
    add(ui, root, 0, 0, 10, 10)->m_visible = false;
    auto away = add(ui, root, 700, 0, 10, 10);
    away->m_clip_children = true;
    // Back at x = 700 - 700 = 0 and thus inside the window, yet not drawn: its parent clips and
    // lies wholly outside, which leaves an empty clip for the subtree.
    add(ui, *away, -700, 0, 10, 10);
    // Forgets the device calls made while the images and controls were being built.
    ui.world.device->clear_log();

    SimpleUserInterfaceRenderer renderer(ui.context.get());
    renderer.render(*ui.render_context);
    EXPECT_EQ(frame_calls(ui), (Calls{
                                   "set_scissor_rectangle(0, 0, 640, 480)",   // root, no renderable
                                   "set_scissor_rectangle(10, 20, 110, 70)",  // panel
                                   "draw",
                                   "set_scissor_rectangle(10, 20, 110, 70)",  // its child, cut
                                   "draw",
                                   "set_scissor_rectangle(0, 0, 640, 480)",  // open
                                   "draw",
                                   "set_scissor_rectangle(0, 0, 640, 480)",  // its child
                                   "draw",
                                   "set_scissor_rectangle(0, 0, 640, 480)",  // dim; faint is skipped
                                   "draw",
                                   "set_scissor_rectangle(0, 0, 640, 480)",  // after the frame
                               }));
    // Both pieces of geometry reach the device as 0x821 triangle lists.
    const auto draws = ui.world.device->draws();
    // The panel, its child, open, its child and dim, in that order.
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0].vertex_format, 0x821u);
    // 54 indices make 18 triangles, enough for nine rectangles; the plain image below needs one,
    // with 6 indices and 4 vertices of 24 bytes.
    EXPECT_EQ(draws[0].indices.size(), 54u);
    EXPECT_EQ(draws[0].primitive_count, 18u);
    EXPECT_EQ(draws[1].indices.size(), 6u);
    EXPECT_EQ(draws[1].vertices.size(), 4 * 24u);
}

TEST(SimpleUserInterfaceRendererTest, ParametersCarryTheOrthographicProjectionAndTheControlsWorld) {
    UiDrawWorld ui;
    auto log = std::make_shared<std::vector<std::string>>();
    auto control = add(ui, *ui.context->root(), 30, 40, 10, 10, false);
    auto renderable = std::make_shared<test::RecordingRenderable>(log);
    control->set_renderable(renderable);
    SimpleUserInterfaceRenderer(ui.context.get()).render(*ui.render_context);
    ASSERT_EQ(renderable->m_renders, 1);
    const render_system::RenderParameters& p = renderable->m_last;
    EXPECT_EQ(p.render_context, ui.render_context.get());
    // Only the low three bits are checked, and all three must be set; others may vary.
    EXPECT_EQ(p.flags & 0x7u, 0x7u);
    EXPECT_EQ(p.world, control->world_transform());
    using Matrix = mathematics::Matrix4x4<float>;
    // Window pixels map to -1..1 with y turned over: x becomes 2x / 640 - 1 and y becomes 1 - 2y /
    // 480. Depth passes through, so 0.25 stays 0.25.
    const Matrix::Row top_left = Matrix::transform({0, 0, 0.25f, 1}, p.projection);
    const Matrix::Row bottom_right = Matrix::transform({640, 480, 0, 1}, p.projection);
    EXPECT_EQ(top_left, (Matrix::Row{-1, 1, 0.25f, 1}));
    EXPECT_EQ(bottom_right, (Matrix::Row{1, -1, 0, 1}));
}

// The window calls the renderer's frame slot before every render, through the base interface;
// the user interface has nothing to prepare, so it neither draws nor touches the device.
TEST(SimpleUserInterfaceRendererTest, FrameSlotBeforeRenderDoesNothing) {
    UiDrawWorld ui;
    auto log = std::make_shared<std::vector<std::string>>();
    auto control = add(ui, *ui.context->root(), 30, 40, 10, 10, false);
    control->set_renderable(std::make_shared<test::RecordingRenderable>(log));
    // Removes the attach entry, so that an empty log after begin_frame means the renderable was
    // not touched.
    log->clear();
    ui.world.device->clear_log();
    SimpleUserInterfaceRenderer renderer(ui.context.get());
    render_system::BaseRenderer& base = renderer;
    base.begin_frame();
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_TRUE(log->empty());
    base.render(*ui.render_context);
    // A single entry covers both calls, so the render worked without any help from the frame slot.
    EXPECT_EQ(*log, (std::vector<std::string>{"r render"}));
}

TEST(SimpleUserInterfaceRendererTest, ScreenRectangleIsTheBoundingBoxOfTheTransformedBox) {
    UiDrawWorld ui;
    auto control = add(ui, *ui.context->root(), 100, 100, 20, 20, false);
    const float c = std::cos(0.785398163f);
    const float s = std::sin(0.785398163f);
    // A turn of 45 degrees about the top left corner. With 20 x 0.7071 = 14.14 the corners span x
    // 85.86 to 114.14 and y 100 to 128.28, and the fractions are cut off, not rounded.
    control->set_rotation_scale(c, -s, s, c);
    EXPECT_EQ(SimpleUserInterfaceRenderer::control_screen_rectangle(*control), (Box{{85, 100}, {114, 128}}));
    control->set_rotation_scale(1, 0, 0, 1);
    // Centring moves the box back by half its size, so 100 - 10 = 90 up to 110 on both axes.
    control->m_alignment = BaseControl::align_centre_x | BaseControl::align_centre_y;
    EXPECT_EQ(SimpleUserInterfaceRenderer::control_screen_rectangle(*control), (Box{{90, 90}, {110, 110}}));
    // 3e9 does not fit in a 32-bit signed integer, whose largest value is 2147483647, so the
    // conversion throws.
    control->set_position(3e9f, 0);
    EXPECT_THROW(SimpleUserInterfaceRenderer::control_screen_rectangle(*control), Exception);

    // The far x would be min(710, 640) = 640, left of the near x of 700. It is raised to 700, so
    // the width is zero and never negative.
    EXPECT_EQ(SimpleUserInterfaceRenderer::intersect({{700, 0}, {710, 10}}, {{0, 0}, {640, 480}}),
              (Box{{700, 0}, {700, 10}}))
        << "an empty intersection keeps its far corner on the near one";
    EXPECT_EQ(SimpleUserInterfaceRenderer::intersect({{-5, 10}, {50, 600}}, {{0, 0}, {640, 480}}),
              (Box{{0, 10}, {50, 480}}));
}

}  // namespace
}  // namespace orv::user_interface
