// How a control passes its changes to its renderable: attach and detach, size, colours, hover,
// press and click, and copies for clones.
#include "orv/user_interface/BaseControl.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <gtest/gtest.h>

#include "RecordingControl.h"
#include "RecordingRenderable.h"

namespace orv::user_interface {
namespace {

using test::RecordingControl;
using test::RecordingRenderable;
using Log = std::vector<std::string>;

// Returns the entries and empties the log, so each check sees only what happened since the
// previous one. The control and the renderable use the same vector type and can therefore write
// into this one log.
Log take(const std::shared_ptr<Log>& log) {
    Log out = *log;
    log->clear();
    return out;
}

TEST(RenderableHooksTest, AttachDetachAndDestructionKeepTheOwnerInStep) {
    auto log = std::make_shared<Log>();
    auto first = std::make_shared<RecordingRenderable>(log);
    auto second = std::make_shared<RecordingRenderable>(log);
    {
        // Lives in an inner scope so that its destructor runs before the last checks, while the
        // test still holds both renderables.
        auto control = RecordingControl::make("c", nullptr, log);
        control->set_renderable(first);
        EXPECT_EQ(first->owner(), control.get());
        EXPECT_EQ(take(log), (Log{"r attach"}));
        // Replacing detaches the old renderable before attaching the new one, so the two never
        // have the same owner at once.
        control->set_renderable(second);
        EXPECT_EQ(first->owner(), nullptr);
        EXPECT_EQ(second->owner(), control.get());
        EXPECT_EQ(take(log), (Log{"r detach", "r attach"}));
        // Null simply detaches. The entries of this call and of the attach after it are thrown
        // away by the take below, leaving the destructor's detach alone in the log.
        control->set_renderable(nullptr);
        EXPECT_EQ(second->owner(), nullptr);
        control->set_renderable(second);
        take(log);
    }
    EXPECT_EQ(take(log), (Log{"r detach"})) << "the destructor detaches";
    EXPECT_EQ(second->owner(), nullptr);
}

TEST(RenderableHooksTest, SizeAndColourReachTheRenderableInTheirPlace) {
    auto log = std::make_shared<Log>();
    // A plain control that logs nothing, so the entries below come from the child and its
    // renderable.
    BaseControl parent("parent", nullptr);
    auto control = RecordingControl::make("c", nullptr, log);
    parent.add_child(control);
    control->set_renderable(std::make_shared<RecordingRenderable>(log));
    take(log);

    control->set_size(10, 10);
    EXPECT_EQ(take(log), (Log{"r size", "c size"})) << "the renderable rebuilds before the control hears";
    // Setting the field is not enough: update_world_colours combines the colours and tells the
    // renderable.
    control->m_colour = {0.5f, 1, 1, 1};
    control->update_world_colours();
    EXPECT_EQ(take(log), (Log{"r colour"}));
    parent.m_colour = {1, 1, 1, 0.5f};
    parent.update_world_colours();
    EXPECT_EQ(take(log), (Log{"r colour"})) << "a parent's colour change reaches the subtree's renderables";
}

// In each pair the renderable's entry precedes the control's. On the way down, enter and press
// come before the message; on the way up the message comes first, then click, then release.
TEST(RenderableHooksTest, HoverPressAndClickReachTheRenderableFirst) {
    UserInterfaceContext context;
    auto log = std::make_shared<Log>();
    auto button = RecordingControl::make("b", &context, log, 50, 50);
    // The root has to cover the points sent: (10, 10) lies on the 50 x 50 button and (100, 100)
    // beside it.
    context.root()->set_size(200, 200);
    context.root()->add_child(button);
    button->set_renderable(std::make_shared<RecordingRenderable>(log));
    take(log);

    auto send = [&](int32_t code, int32_t x, int32_t y) {
        Message m;
        m.code = code;
        m.x = x;
        m.y = y;
        context.dispatcher().dispatch(m);
    };
    send(mt_left_button_down, 10, 10);
    EXPECT_EQ(take(log), (Log{"r enter", "b enter", "r press", "b press", "b msg0 s0"}));
    send(mt_left_button_up, 10, 10);
    EXPECT_EQ(take(log), (Log{"b msg1 s0", "r click", "b click", "r release", "b release"}));
    send(mt_cursor_move, 100, 100);
    EXPECT_EQ(take(log), (Log{"b msg6 s1", "r leave", "b leave"}));

    send(mt_left_button_down, 10, 10);
    take(log);
    // Disabling a button that is hovered and held ends both states at once, leave before release,
    // and without a click.
    button->disable();
    EXPECT_EQ(take(log), (Log{"r leave", "b leave", "r release", "b release"}));
}

TEST(RenderableHooksTest, ACloneGetsACopyOfTheRenderableRebuiltForIt) {
    auto log = std::make_shared<Log>();
    // A plain button rather than a recording one, so the log holds the renderable's hooks alone.
    BaseButtonControl source("s", nullptr);
    source.set_size(30, 20);
    source.set_renderable(std::make_shared<RecordingRenderable>(log));
    take(log);
    const BaseControl::ControlPtr copy = source.clone();
    // The copy is attached before it hears of its size, so it already has its owner when it
    // rebuilds for the 30 x 20 box.
    EXPECT_EQ(take(log), (Log{"r clone", "r attach", "r size"}));
    ASSERT_NE(copy->renderable(), nullptr);
    EXPECT_NE(copy->renderable(), source.renderable());
    EXPECT_EQ(copy->renderable()->owner(), copy.get());
    EXPECT_EQ(source.renderable()->owner(), &source);
}

}  // namespace
}  // namespace orv::user_interface
