// Dragging and circle controls, driven by cursor messages through the dispatcher.
#include "orv/base_game/CircleControl.h"
#include "orv/base_game/DraggingControl.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {
namespace {

using user_interface::BaseControl;
using user_interface::Message;
using Matrix = BaseControl::Matrix;

// Shared base of both fixtures. Tests send cursor messages in screen coordinates to the context's
// dispatcher, which finds the control under the cursor, so presses, moves and releases take the
// same route through the control tree as in a running interface.
class CursorTest : public ::testing::Test {
protected:
    // The root has to cover the points the tests use, the farthest being (390, 395).
    void SetUp() override { context.root()->set_size(400, 400); }

    // Dispatches at once, so a test can check the controls' state right after the call.
    void send(int32_t code, int32_t x, int32_t y) {
        Message m;
        m.code = code;
        m.x = x;
        m.y = y;
        context.dispatcher().dispatch(m);
    }

    // Controls are created with this object's address. As a base-class member it is destroyed
    // after the members of a derived fixture, such as `child` and `circle`.
    user_interface::UserInterfaceContext context;
};

// Notes callbacks and hooks in the order they run.
class NotingDrag : public DraggingControl {
public:
    // The lambdas capture `this` and write to its log, so an instance must stay where it was
    // built; a copy's callbacks would write to the first object's log.
    explicit NotingDrag(user_interface::UserInterfaceContext* context) : DraggingControl(context, "drag") {
        m_drag_started = [this] { log.push_back("started"); };
        m_drag_ended = [this] { log.push_back("ended"); };
        m_dragged = [this] { log.push_back("dragged"); };
    }
    // The hooks log under their own names, which lets a test see both that a callback runs before
    // its hook and that a hook was left out.
    void on_drag_start() override { log.push_back("on_drag_start"); }
    void on_drag_end() override { log.push_back("on_drag_end"); }
    void on_drag_move() override { log.push_back("on_drag_move"); }

    std::vector<std::string> log;
};

using DraggingControlTest = CursorTest;

// A 50 x 50 drag at (100, 100) with a 20 x 20 handle child at its top-left, under `parent`.
std::shared_ptr<NotingDrag> drag_with_handle(user_interface::UserInterfaceContext& context, BaseControl& parent) {
    auto drag = std::make_shared<NotingDrag>(&context);
    drag->set_position(100, 100);
    drag->set_size(50, 50);
    auto handle = std::make_shared<BaseControl>("handle", &context);
    handle->set_size(20, 20);
    drag->add_child(handle);
    parent.add_child(drag);
    return drag;
}

TEST_F(DraggingControlTest, OnlyAPressOnAChildDragsAndTheReleaseEndsItAnywhere) {
    const auto drag = drag_with_handle(context, *context.root());
    // In the drag's own coordinates this is (40, 40), beyond the 20 x 20 handle, so the move and
    // release that follow must leave no trace.
    send(user_interface::mt_left_button_down, 140, 140);  // the drag itself, not a child
    send(user_interface::mt_cursor_move, 150, 150);
    send(user_interface::mt_left_button_up, 150, 150);
    EXPECT_TRUE(drag->log.empty());
    EXPECT_EQ(drag->local_transform().e41, 100.0f);

    // The press is 5 pixels right of and below the drag's corner. That offset is kept for the
    // whole drag: a cursor at (125, 135) puts the corner at (120, 130), and (390, 395) puts it at
    // (385, 390).
    send(user_interface::mt_left_button_down, 105, 105);  // the handle
    EXPECT_TRUE(drag->m_dragging);
    send(user_interface::mt_cursor_move, 125, 135);
    EXPECT_EQ(drag->local_transform().e41, 120.0f);
    EXPECT_EQ(drag->local_transform().e42, 130.0f);
    send(user_interface::mt_cursor_move, 390, 395);  // far outside: the drag follows
    EXPECT_EQ(drag->local_transform().e41, 385.0f);
    EXPECT_EQ(drag->local_transform().e42, 390.0f);
    send(user_interface::mt_left_button_up, 390, 395);
    EXPECT_FALSE(drag->m_dragging);
    // One start, a pair for each of the two moves, one end; in each pair the callback comes first.
    EXPECT_EQ(drag->log, (std::vector<std::string>{"started", "on_drag_start", "dragged", "on_drag_move", "dragged",
                                                   "on_drag_move", "ended", "on_drag_end"}));
}

TEST_F(DraggingControlTest, TheDragStaysUnderTheCursorInAScaledParent) {
    auto plane = std::make_shared<BaseControl>("plane", &context);
    plane->set_size(200, 200);
    // A uniform scale of 2 without rotation: the drag's (100, 100) in the plane appears at (200,
    // 200) on the screen.
    plane->set_rotation_scale(2, 0, 0, 2);
    context.root()->add_child(plane);
    const auto drag = drag_with_handle(context, *plane);  // at (200, 200) on the screen
    // The cursor is at (105, 105) in the plane, again 5 from the corner. The move to (230, 220) is
    // (115, 110) there, which less the offset gives (110, 105).
    send(user_interface::mt_left_button_down, 210, 210);
    send(user_interface::mt_cursor_move, 230, 220);
    EXPECT_EQ(drag->local_transform().e41, 110.0f) << "20 screen pixels are 10 in the plane";
    EXPECT_EQ(drag->local_transform().e42, 105.0f);
}

TEST_F(DraggingControlTest, TurningDraggingOffEndsTheDragWithTheCallbackOnly) {
    const auto drag = drag_with_handle(context, *context.root());
    send(user_interface::mt_left_button_down, 105, 105);
    // Drops the entries of the start, so that the later comparison sees just what switching off
    // causes.
    drag->log.clear();
    // The flag is cleared in mid-drag. The next move must end the drag without moving the control,
    // and without on_drag_end.
    drag->m_draggable = false;
    send(user_interface::mt_cursor_move, 125, 135);
    EXPECT_FALSE(drag->m_dragging);
    EXPECT_EQ(drag->local_transform().e41, 100.0f);
    EXPECT_EQ(drag->log, (std::vector<std::string>{"ended"}));
    send(user_interface::mt_left_button_down, 105, 105);
    EXPECT_FALSE(drag->m_dragging);
}

class CircleControlTest : public CursorTest {
protected:
    // A 60 x 60 ring at the root's origin in a circle control turning it about its centre, which
    // counts its `m_rotated` calls.
    void add_ring() {
        // Unlike in the test of the constructor, the ring has no parent when the circle takes it
        // over, so the circle is added to the root by hand.
        child = std::make_shared<BaseControl>("ring", &context);
        child->set_size(60, 60);
        circle = std::make_shared<CircleControl>(child, BaseControl::Point{30, 30});
        context.root()->add_child(circle);
        // Captures the fixture, whose counter starts at 0 for each test.
        circle->m_rotated = [this] { ++rotated; };
    }

    std::shared_ptr<BaseControl> child;
    std::shared_ptr<CircleControl> circle;
    int rotated = 0;
};

TEST_F(CircleControlTest, TheCircleTakesTheChildsPlaceSizeAndName) {
    child = std::make_shared<BaseControl>("ring", &context);
    child->set_position(30, 40);
    child->set_size(60, 60);
    // The child needs its place in the tree before the circle is built, because the test checks
    // that the constructor takes it out of its old parent.
    context.root()->add_child(child);
    circle = std::make_shared<CircleControl>(child, BaseControl::Point{30, 30});
    EXPECT_EQ(circle->m_name, "ring");
    EXPECT_EQ(circle->local_transform().e41, 30.0f);
    EXPECT_EQ(circle->local_transform().e42, 40.0f);
    EXPECT_EQ(circle->width(), 60.0f);
    EXPECT_EQ(circle->height(), 60.0f);
    EXPECT_TRUE(circle->m_pass_through);
    EXPECT_EQ(child->parent(), circle.get());
    EXPECT_EQ(child->local_transform().e41, 0.0f);
    // The constructor detaches the child from the root but does not put the circle in its stead;
    // the caller has to add it.
    EXPECT_TRUE(context.root()->children().empty());

    // A quarter turn about (30, 30) takes the top centre to the right centre.
    circle->set_angle(static_cast<float>(M_PI / 2));
    // The last component, 1, makes the matrix's translation count. From the pivot the point lies
    // at (0, -30); the quarter turn makes that (30, 0), which is (60, 30) in the circle.
    const Matrix::Row top = Matrix::transform({30, 0, 0, 1}, child->local_transform());
    EXPECT_NEAR(top.x, 60.0f, 1e-4f);
    EXPECT_NEAR(top.y, 30.0f, 1e-4f);
}

TEST_F(CircleControlTest, AnglesWrapIntoPlusMinusPi) {
    add_ring();
    circle->set_angle(4.0f);
    // Exact equality requires one float subtraction of a full turn, giving about -2.2831855.
    EXPECT_EQ(circle->m_angle, 4.0f - 6.2831855f);
    EXPECT_FLOAT_EQ(circle->m_angle, -2.2831855f);
    circle->set_angle(-3.2f);
    EXPECT_EQ(circle->m_angle, -3.2f + 6.2831855f);
    EXPECT_FLOAT_EQ(circle->m_angle, 3.0831854f);
    circle->set_angle(3.1415927f);
    EXPECT_EQ(circle->m_angle, 3.1415927f) << "pi itself stays";
    // Covers angles many turns away, and one so large that taking off a single turn would not
    // change the float. The comparison is false for NaN, so even infinity must end as a real angle
    // within the range.
    for (const float angle : {100.0f, -57.0f, 1e30f, -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(angle);
        circle->set_angle(angle);
        EXPECT_LE(std::fabs(circle->m_angle), 3.1415927f);
    }
}

TEST_F(CircleControlTest, AClickStepTurnsPerPressAndATinyStepStartsADrag) {
    add_ring();
    // With a step set, each press adds 0.5 at once and reports it through m_rotated, so two
    // presses give 1.0 and two calls.
    circle->m_click_step = 0.5f;
    for (int press = 1; press <= 2; ++press) {
        send(user_interface::mt_left_button_down, 30, 50);
        send(user_interface::mt_left_button_up, 30, 50);
    }
    EXPECT_FLOAT_EQ(circle->m_angle, 1.0f);
    EXPECT_EQ(rotated, 2);
    send(user_interface::mt_left_button_down, 100, 100);  // beside the child
    EXPECT_FLOAT_EQ(circle->m_angle, 1.0f);

    // This step is too small to count as a click step: the press begins a rotation and leaves the
    // angle at 1.0.
    circle->m_click_step = 0.0005f;
    send(user_interface::mt_left_button_down, 30, 50);
    EXPECT_TRUE(circle->m_rotating);
    EXPECT_FLOAT_EQ(circle->m_angle, 1.0f);
}

TEST_F(CircleControlTest, DraggingAQuarterTurnKeepsTheGrabbedPointUnderTheCursor) {
    add_ring();

    send(user_interface::mt_left_button_down, 30, 55);  // straight below the pivot
    ASSERT_TRUE(circle->m_rotating);
    send(user_interface::mt_cursor_move, 55, 30);  // a quarter turn round, to the right
    // Positive angles take the top to the right, so going from the bottom to the right is a
    // negative quarter turn.
    EXPECT_FLOAT_EQ(circle->m_angle, static_cast<float>(-M_PI / 2));
    // The angle was 0 at the press, so (30, 55) is also the grabbed point in the ring's own
    // coordinates.
    const Matrix::Row grabbed = Matrix::transform({30, 55, 0, 1}, child->local_transform());
    EXPECT_NEAR(grabbed.x, 55.0f, 1e-4f);
    EXPECT_NEAR(grabbed.y, 30.0f, 1e-4f);
    // While dragging, m_rotated stays silent; the release reports the whole turn once.
    EXPECT_EQ(rotated, 0);
    send(user_interface::mt_left_button_up, 55, 30);
    EXPECT_FALSE(circle->m_rotating);
    EXPECT_EQ(rotated, 1);
}

}  // namespace
}  // namespace orv::base_game
