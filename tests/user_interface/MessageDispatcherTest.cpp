/*
 * Sends messages through a context's dispatcher into a small tree of recording controls and
 * compares their shared log with the expected hooks, in order. A cursor message visits the front
 * child first and the parent last. Its state is 0 for a control that receives it, 1 for one the
 * cursor misses or a control in front covers, and 2 for a parent whose child took it. Commands
 * walk the tree in the same order, while characters go to the focused control. The last test
 * leaves messages aside and steps the context's controllers frame by frame.
 */
#include "orv/user_interface/BaseController.h"
#include "orv/user_interface/MessageDispatcher.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <gtest/gtest.h>

#include "RecordingControl.h"

namespace orv::user_interface {
namespace {

using test::cursor_message;
using test::RecordingControl;
using Log = RecordingControl::Log;

// A parent P at (100, 100) of 200 x 200 holding two 50 x 50 children at its origin: A (first)
// and B (last, in front). The root covers the window.
struct Overlap {
    Overlap() {
        context.root()->set_size(800, 600);
        p = RecordingControl::make("P", &context, log, 200, 200);
        p->set_position(100, 100);
        a = RecordingControl::make("A", &context, log, 50, 50);
        b = RecordingControl::make("B", &context, log, 50, 50);
        p->add_child(a);
        p->add_child(b);
        context.root()->add_child(p);
        // Sizing and adding the controls ran their own hooks, so the log is emptied here and each
        // test starts from nothing.
        log->clear();
    }
    void send(int32_t code, int32_t x, int32_t y) {
        context.dispatcher().dispatch(cursor_message(code, x, y));
    }

    // Comes first because the controls are built with its address. The log dies before it, but
    // each control shares the log, so a hook that runs while the context is torn down still has a
    // vector to write to.
    UserInterfaceContext context;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<RecordingControl> p, a, b;
};

// P spans 100 to 300 on both axes. The point (110, 110) is therefore (10, 10) in both children,
// (250, 250) is (150, 150) in P and misses them, and (500, 500) misses P as well.
TEST(MessageDispatcherTest, CursorStatesOfOverlappingChildren) {
    struct Case {
        const char* what;
        bool a_pass, b_pass, a_always;
        int32_t x, y;  // window pixels
        Log expected;
    };
    const Case cases[] = {
        {"B in front takes it", false, false, false, 110, 110, {"B msg6 s0", "A msg6 s1", "P msg6 s2"}},
        {"B passes through to A", false, true, false, 110, 110, {"B msg6 s0", "A msg6 s0", "P msg6 s2"}},
        {"both pass through: P is target",
         true,
         true,
         false,
         110,
         110,
         {"B msg6 s0", "A msg6 s0", "P msg6 s0"}},
        {"away from both: P is target",
         false,
         false,
         false,
         250,
         250,
         {"B msg6 s1", "A msg6 s1", "P msg6 s0"}},
        {"A always receives, away from it",
         false,
         false,
         true,
         250,
         250,
         {"B msg6 s1", "A msg6 s0", "P msg6 s0"}},
        {"A always receives, behind B",
         false,
         false,
         true,
         110,
         110,
         {"B msg6 s0", "A msg6 s0", "P msg6 s2"}},
        {"outside P: nobody is target",
         false,
         false,
         true,
         500,
         500,
         {"B msg6 s1", "A msg6 s1", "P msg6 s1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case, so hover or press state from one case cannot colour the
        // next.
        Overlap t;
        t.a->m_pass_through = c.a_pass;
        t.b->m_pass_through = c.b_pass;
        t.a->m_always_receive = c.a_always;
        t.send(mt_cursor_move, c.x, c.y);
        Log messages;
        // Enter and leave lines are left out, since this test compares the states alone.
        for (const std::string& line : *t.log)
            if (line.find(" msg") != std::string::npos)
                messages.push_back(line);
        EXPECT_EQ(messages, c.expected);
    }
}

TEST(MessageDispatcherTest, ChildrenReceivePointsInTheirOwnSpace) {
    Overlap t;
    struct Where : BaseControl {
        using BaseControl::BaseControl;
        // Ignores the state and so also records points outside the control, which the second check
        // below relies on.
        void on_cursor_message(const Message& m, int32_t) override { seen = {m.x, m.y}; }
        std::pair<int32_t, int32_t> seen;
    };
    auto probe = std::make_shared<Where>("probe", &t.context);
    probe->set_size(10, 10);
    probe->set_position(20.25f, 30.75f);
    t.p->add_child(probe);
    t.send(mt_cursor_move, 125, 140);
    // (125, 140) - P (100, 100) - probe (20.25, 30.75) = (4.75, 9.25), plus 0.5, cut toward zero
    EXPECT_EQ(probe->seen, (std::pair<int32_t, int32_t>{5, 9}));
    // Here the sums are -20.25 + 0.5 = -19.75 and -30.75 + 0.5 = -30.25. Cutting toward zero gives
    // -19 and -30, where rounding down would give -20 and -31.
    t.send(mt_cursor_move, 100, 100);
    EXPECT_EQ(probe->seen, (std::pair<int32_t, int32_t>{-19, -30}));
}

// The callbacks write into the same log as the hooks, so their place among them is checked too.
// Enter and press come before the message that caused them, but leave comes after it.
TEST(MessageDispatcherTest, ClickOrderAndLeaveWhenTheCursorMovesAway) {
    Overlap t;
    t.b->m_click_callback = [&] { t.log->push_back("B click_callback"); };
    t.b->m_button_down_callback = [&] { t.log->push_back("B down_callback"); };
    t.b->m_button_up_callback = [&] { t.log->push_back("B up_callback"); };
    t.send(mt_left_button_down, 110, 110);
    t.send(mt_left_button_up, 110, 110);
    t.send(mt_cursor_move, 300, 300);
    Log b_events;
    for (const std::string& line : *t.log)
        if (line.rfind("B ", 0) == 0)
            b_events.push_back(line);
    EXPECT_EQ(b_events,
              (Log{"B enter", "B press", "B msg0 s0", "B down_callback", "B msg1 s0", "B click_callback",
                   "B click", "B up_callback", "B release", "B msg6 s1", "B leave"}));
}

TEST(MessageDispatcherTest, ReleaseOffTheControlGivesReleaseButNoClick) {
    Overlap t;
    int clicks = 0;
    t.b->m_click_callback = [&] { ++clicks; };
    t.send(mt_left_button_down, 110, 110);
    // (290, 290) is (190, 190) in P, so the cursor has left the 50 x 50 child while the button is
    // still held.
    t.send(mt_cursor_move, 290, 290);
    t.log->clear();
    t.send(mt_left_button_up, 290, 290);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(t.b->pressed());
    // B hears of the release although the cursor is elsewhere, because the press began on it;
    // otherwise it would stay pressed.
    EXPECT_NE(std::find(t.log->begin(), t.log->end(), "B release"), t.log->end());
    EXPECT_EQ(std::find(t.log->begin(), t.log->end(), "B click"), t.log->end());
}

TEST(MessageDispatcherTest, HiddenAndDisabledControlsAndTheirChildren) {
    Overlap t;
    auto inner = RecordingControl::make("I", &t.context, t.log, 50, 50);
    // Sits at B's origin and would be hit at (110, 110) if hiding B did not also take its children
    // out of the walk.
    t.b->add_child(inner);
    t.b->m_visible = false;
    t.log->clear();

    t.send(mt_left_button_down, 110, 110);
    EXPECT_EQ(std::count(t.log->begin(), t.log->end(), "A msg0 s0"), 1) << "a hidden control hides nothing";
    for (const std::string& line : *t.log)
        EXPECT_TRUE(line[0] != 'B' && line[0] != 'I') << line;

    t.log->clear();
    Message command;
    command.code = mt_escape;
    t.context.dispatcher().dispatch(command);
    EXPECT_EQ(*t.log, (Log{"B cmd21", "A cmd21", "P cmd21"})) << "B gets it, its child does not";

    t.b->m_visible = true;
    t.b->disable();
    t.log->clear();
    t.context.dispatcher().dispatch(command);
    EXPECT_EQ(*t.log, (Log{"B cmd21", "A cmd21", "P cmd21"}));
}

TEST(MessageDispatcherTest, CharactersGoToAVisibleEnabledFocusedControlOnly) {
    Overlap t;
    Message symbol;
    symbol.code = mt_symbol;
    symbol.character = 0x44d;  // a Cyrillic letter: a UTF-16 unit, not a byte
    t.context.dispatcher().dispatch(symbol);
    EXPECT_TRUE(t.log->empty()) << "no focused control";

    // Gaining focus writes the first log entry. The character sent next writes the second, with
    // 0x44d shown as decimal 1101, and the one sent after hiding A adds nothing.
    t.context.set_focused_control(t.a.get());
    t.context.dispatcher().dispatch(symbol);
    t.a->m_visible = false;
    t.context.dispatcher().dispatch(symbol);
    EXPECT_EQ(*t.log, (Log{"A focus_gained", "A sym1101"}));

    t.context.set_focused_control(t.b.get());
    // The log was not cleared, so entries 2 and 3 come from the focus change: the old control
    // hears first, even though it is hidden.
    EXPECT_EQ(t.log->at(2), "A focus_lost");
    EXPECT_EQ(t.log->at(3), "B focus_gained");
}

TEST(MessageDispatcherTest, CodesOutsideTheTableReachNoHandler) {
    Overlap t;
    for (int32_t code : {4, 5, 7}) {  // cursor codes never posted: still walked
        // Emptied for each code, so that one code's entries cannot pass for another's.
        t.log->clear();
        t.send(code, 110, 110);
        EXPECT_FALSE(t.log->empty());
    }
    t.context.set_focused_control(t.a.get());  // so a stray character would show too
    // Drops the focus_gained entry that the line above has just caused.
    t.log->clear();
    for (int32_t code : {23, -1, 1000})
        t.send(code, 110, 110);
    EXPECT_TRUE(t.log->empty());
}

// The first frame runs 1 and 2. The second drops the finished 1 before updating and runs 2 alone,
// which gives {1, 2, 2} and leaves one controller.
TEST(MessageDispatcherTest, ControllersRunInOrderAndFinishedOnesAreDropped) {
    UserInterfaceContext context;
    struct Step : BaseController {
        Step(std::vector<int>& seen, int id) : seen(seen), id(id) {}
        void update(float) override {
            seen.push_back(id);
            m_finished = id == 1;  // finishes in its first update, dropped the next frame
        }
        // A reference to the test's vector, so both steps write into one sequence and their
        // relative order shows.
        std::vector<int>& seen;
        int id;
    };
    std::vector<int> seen;
    context.add_controller(std::make_shared<Step>(seen, 1));
    context.add_controller(std::make_shared<Step>(seen, 2));
    context.update_controllers(0.016f);
    context.update_controllers(0.016f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(context.controllers().size(), 1u);
}

}  // namespace
}  // namespace orv::user_interface
