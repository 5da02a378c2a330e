/*
 * Checks the screen stack of BaseScreensManager through one log that the screens and the manager
 * both write to, so the order between screen notifications and transition slots is visible. A move
 * with a transition has two halves: the call itself changes the stack and starts the transition,
 * and the matching finish operation hides the leaving screen and shows the entering one. No
 * animation runs here, so a transition stays open until the test calls that operation. The last
 * test looks at time instead, and checks the frame step that follows a move.
 */
#include "orv/base_game/BaseScreensManager.h"
#include "orv/system_tools/FrameLimiter.h"

#include "RecordingScreen.h"
#include "support/FakeCounter.h"

#include <gtest/gtest.h>

#include <functional>

namespace orv::base_game {
namespace {

using test::Log;
using test::logging_action;
using test::RecordingScreen;

// The logged and the expected texts both come from here, so the tests do not depend on the numbers
// behind the enumerators.
std::string type_name(ScreenAnimationType type) {
    return std::to_string(static_cast<int>(type));
}

// A manager that logs its transition slots into the screens' log; the test plays the derived
// manager's part and calls the finish operations itself.
class RecordingManager : public BaseScreensManager {
public:
    // The base constructor already enters the first screen, before `m_log` is bound. That is
    // harmless because the screen logs through a reference of its own, and a virtual call made
    // during base construction would not reach the overrides below.
    RecordingManager(std::shared_ptr<BaseScreenControl> first, Log& log)
        : BaseScreensManager(nullptr, std::move(first), "screens"), m_log(log) {}

    // The overrides only log and finish nothing, so a test can inspect the state in the middle of
    // a transition for as long as it needs.
    void start_push_transition(ScreenAnimationType type) override { m_log.push_back("start_push " + type_name(type)); }
    void start_pop_transition(ScreenAnimationType type) override { m_log.push_back("start_pop " + type_name(type)); }
    void start_switch_transition(ScreenAnimationType type) override {
        m_log.push_back("start_switch " + type_name(type));
    }
    void end_push_transition() override { m_log.push_back("end_push"); }
    void end_pop_transition() override { m_log.push_back("end_pop"); }
    void end_switch_transition() override { m_log.push_back("end_switch"); }

    const std::shared_ptr<BaseScreenControl>& previous_screen() const { return m_previous_screen; }
    const std::shared_ptr<BaseScreenControl>& current_screen() const { return m_current_screen; }

    Log& m_log;
};

// The game screen at the bottom, as the application builds it.
struct World {
    // The order of these members matters: the game screen and the manager both keep using the log,
    // and the manager's construction already writes to it through the game screen. The log has to
    // be built first and destroyed last.
    Log log;
    std::shared_ptr<RecordingScreen> game = std::make_shared<RecordingScreen>("game", log);
    RecordingManager manager{game, log};

    std::shared_ptr<RecordingScreen> screen(const std::string& name) {
        return std::make_shared<RecordingScreen>(name, log);
    }
    // Lists the names in child order, which is drawing order: a later name is drawn above an
    // earlier one.
    std::vector<std::string> children() const {
        std::vector<std::string> names;
        for (const auto& child : manager.children())
            names.push_back(child->m_name);
        return names;
    }
};

TEST(BaseScreensManagerTest, FirstScreenIsEnteredActivatedAndShown) {
    World world;
    // Nothing has cleared the log, so this is what building the manager produced: the first screen
    // gets all its notifications at once, with no transition slot and no finish call.
    EXPECT_EQ(world.log, (Log{"game.enter", "game.activate", "game.shown"}));
    ASSERT_EQ(world.manager.screen_stack().size(), 1u);
    EXPECT_EQ(world.manager.screen_stack()[0].animation_type, sat_none);
    EXPECT_EQ(world.children(), (std::vector<std::string>{"game"}));
    EXPECT_TRUE(world.game->m_enabled);
    EXPECT_TRUE(world.game->m_shown);
    EXPECT_EQ(world.game->m_manager, &world.manager);
}

// For each move and transition type: the notifications when the move starts, and those of the
// finish operation that the derived manager calls when its animation ends (none without one).
TEST(BaseScreensManagerTest, NotificationOrderOfEveryMoveAndTransitionType) {
    struct Case {
        std::string what;
        std::function<void(World&)> setup;  // its notifications are not checked
        std::function<void(World&)> move;
        Log started;
        std::function<void(RecordingManager&)> finish;  // empty: the move is complete at once
        Log finished;
    };
    std::vector<Case> cases;
    for (const ScreenAnimationType t : {sat_none, sat_slide, sat_fade}) {
        const std::string n = type_name(t);
        // A push with sat_none skips the transition entirely: no slot is called, the game screen
        // is not told anything and the dialog is shown at once. With any other type the dialog is
        // entered and activated at the start, but "game.hidden" and "dialog.shown" wait for the
        // finish.
        if (t == sat_none)
            cases.push_back({"push " + n, {}, [](World& w) { w.manager.push_screen(w.screen("dialog"), sat_none, false); },
                             {"dialog.enter", "dialog.activate", "dialog.shown"}, {}, {}});
        else
            cases.push_back({"push " + n, {}, [t](World& w) { w.manager.push_screen(w.screen("dialog"), t, false); },
                             {"start_push " + n, "game.deactivate", "dialog.enter", "dialog.activate"},
                             &BaseScreensManager::on_push_finished, {"end_push", "game.hidden", "dialog.shown"}});

        // The pop hands on the type the dialog was pushed with, also sat_none.
        cases.push_back({"pop of a dialog pushed with " + n,
                         [t](World& w) {
                             w.manager.push_screen(w.screen("dialog"), t, false);
                             // The setup has to close its own transition, or the pop would start
                             // on top of an unfinished push. After sat_none there is none to
                             // close.
                             if (t != sat_none)
                                 w.manager.on_push_finished();
                         },
                         [](World& w) { w.manager.pop_screen(); },
                         {"start_pop " + n, "dialog.deactivate", "dialog.exit", "game.activate"},
                         &BaseScreensManager::on_pop_finished, {"end_pop", "dialog.hidden", "game.shown"}});

        // A switch, like a pop, runs through its start slot and needs the finish call even with
        // sat_none; only a push completes by itself.
        cases.push_back({"switch " + n,
                         [](World& w) { w.manager.push_screen(w.screen("loading"), sat_none, false); },
                         [t](World& w) { w.manager.switch_screen(w.screen("map"), t, false); },
                         {"start_switch " + n, "loading.deactivate", "map.enter", "map.activate"},
                         &BaseScreensManager::on_switch_finished, {"end_switch", "loading.hidden", "map.shown"}});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world, so no stack or open transition carries over from the row
        // before.
        World world;
        if (c.setup)
            c.setup(world);
        world.log.clear();
        c.move(world);
        EXPECT_EQ(world.log, c.started);
        // Cleared between the halves, so a notification sent too early or too late fails in the
        // half where it appears.
        world.log.clear();
        if (c.finish)
            c.finish(world.manager);
        EXPECT_EQ(world.log, c.finished);
        // Holds for both kinds of row: either the finish has released the leaving screen, or there
        // was no transition to keep it for.
        EXPECT_EQ(world.manager.previous_screen(), nullptr);
        // Whatever is on top now is shown and usable.
        const auto& top = world.manager.screen_stack().front().screen;
        EXPECT_TRUE(top->m_shown);
        EXPECT_TRUE(top->m_enabled);
    }
}

// Without a transition the new screen is simply laid over the old one, which stays shown and
// enabled. The test below has the contrast: after a slide the covered screen is neither.
TEST(BaseScreensManagerTest, PushWithoutTransitionLeavesTheOldTopAsItWas) {
    World world;
    const auto dialog = world.screen("dialog");
    world.manager.push_screen(dialog, sat_none, false);
    EXPECT_TRUE(world.game->m_enabled);
    EXPECT_TRUE(world.game->m_shown);
    EXPECT_EQ(world.manager.previous_screen(), nullptr);
    EXPECT_EQ(world.manager.current_screen(), dialog);
    EXPECT_EQ(world.children(), (std::vector<std::string>{"game", "dialog"}));
}

TEST(BaseScreensManagerTest, CoveredScreenIsDisabledButItsActionsKeepRunning) {
    World world;
    // The last argument decides which screen is drawn on top: true places the entering screen
    // beneath the leaving one, while the pushes with false put it above.
    world.manager.push_screen(world.screen("menu"), sat_slide, true);
    // Drawn above the entering screen while the transition plays, and it stays there.
    EXPECT_EQ(world.children(), (std::vector<std::string>{"menu", "game"}));
    world.manager.on_push_finished();
    EXPECT_FALSE(world.game->m_enabled);
    EXPECT_FALSE(world.game->m_shown);

    world.log.clear();
    // The delay of 0.5 needs both updates of 0.25, so the manager must pass its update on to a
    // covered screen each time, although that screen is hidden and disabled.
    world.game->add_action(logging_action(world.log, "clock tick"), 0.5f);
    world.manager.update(0.25f);
    world.manager.update(0.25f);
    EXPECT_EQ(world.log, (Log{"clock tick"}));
}

TEST(BaseScreensManagerTest, PoppedScreenStaysAChildUntilThePopFinishes) {
    World world;
    const auto dialog = world.screen("dialog");
    world.manager.push_screen(dialog, sat_fade, false);
    world.manager.on_push_finished();
    // From this call on the dialog is off the stack, disabled and without a manager, but it has to
    // remain a child so that it can still be drawn while it leaves.
    world.manager.pop_screen();
    EXPECT_EQ(dialog->m_manager, nullptr);
    EXPECT_FALSE(dialog->m_enabled);
    EXPECT_EQ(world.manager.screen_stack().size(), 1u);
    EXPECT_EQ(world.children(), (std::vector<std::string>{"game", "dialog"}));
    world.manager.on_pop_finished();
    EXPECT_EQ(world.children(), (std::vector<std::string>{"game"}));
    // The one share left is the local `dialog`, so the stack, the child list and the manager's
    // screen pointers have all let go of it.
    EXPECT_EQ(dialog.use_count(), 1) << "the manager keeps no share of the popped screen";
}

TEST(BaseScreensManagerTest, SwitchStoresTheTypeOfTheEntryBelowAndKeepsBothScreensUntilItFinishes) {
    World world;
    const auto loading = world.screen("loading");
    // Three different types are in play: none for the game entry, fade for this one and slide for
    // the switch. The type found on the map's entry therefore tells which of them it was taken
    // from.
    world.manager.push_screen(loading, sat_fade, false);
    world.manager.on_push_finished();
    world.manager.switch_screen(world.screen("map"), sat_slide, true);

    // The map takes the game screen's entry type, not the slide nor the loading screen's fade.
    ASSERT_EQ(world.manager.screen_stack().size(), 2u);
    // Index 0 is the top of the stack, the reverse of the child list, where the bottom screen
    // comes first.
    EXPECT_EQ(world.manager.screen_stack()[0].screen->m_name, "map");
    EXPECT_EQ(world.manager.screen_stack()[0].animation_type, sat_none);
    // The loading screen is drawn above the map until the switch ends; it keeps its manager.
    EXPECT_EQ(world.children(), (std::vector<std::string>{"game", "map", "loading"}));
    // Differs from a pop, which clears the manager pointer of the leaving screen at once.
    EXPECT_EQ(loading->m_manager, &world.manager);

    world.manager.on_switch_finished();
    EXPECT_EQ(world.children(), (std::vector<std::string>{"game", "map"}));
}

// With no entry below to take a type from, the entry keeps the one it had: sat_none from
// construction, not the fade of this switch.
TEST(BaseScreensManagerTest, SwitchOfTheOnlyScreenKeepsItsOwnEntryType) {
    World world;
    world.manager.switch_screen(world.screen("intro"), sat_fade, false);
    ASSERT_EQ(world.manager.screen_stack().size(), 1u);
    EXPECT_EQ(world.manager.screen_stack()[0].animation_type, sat_none);
}

TEST(BaseScreensManagerTest, PoppingTheLastScreenIsRefused) {
    World world;
    // Drops the notifications from construction, so an empty log afterwards means that the refused
    // pop told no screen anything and started no transition.
    world.log.clear();
    world.manager.pop_screen();
    EXPECT_TRUE(world.log.empty());
    ASSERT_EQ(world.manager.screen_stack().size(), 1u);
    EXPECT_EQ(world.manager.screen_stack()[0].screen, world.game);
    EXPECT_EQ(world.game->m_manager, &world.manager);
    EXPECT_TRUE(world.game->m_enabled);
    EXPECT_TRUE(world.game->m_shown);
}

// Building and switching screens takes time that must not reach the game as one long step.
TEST(BaseScreensManagerTest, FrameAfterEveryMoveHasATimeStepOfZero) {
    constexpr float k_frame_limit = 1.0f / 70.0f;
    orv::test::FakeCounter counter;
    system_tools::FrameLimiter& limiter = system_tools::FrameLimiter::instance();
    World world;
    // The moves build on each other: the pop removes the dialog just pushed, and the switch then
    // replaces the game screen. Their transitions are left open, as only the frame time matters
    // here.
    const std::function<void()> moves[] = {
        [&] { world.manager.push_screen(world.screen("dialog"), sat_none, false); },
        [&] { world.manager.pop_screen(); },
        [&] { world.manager.switch_screen(world.screen("map"), sat_fade, false); },
    };
    // Gives the limiter a starting point on this test's clock, so the first measured frame does
    // not depend on what ran before.
    limiter.wait(k_frame_limit);
    for (const auto& move : moves) {
        // 30 ms is longer than the frame limit of 1/70 s, about 14.3 ms, and gives an ordinary
        // positive step. This shows that the 0 after the move is caused by the move.
        counter.advance_ms(30);
        EXPECT_GT(limiter.wait(k_frame_limit), 0.0f);
        move();
        // Stands for the time spent building screens. Counted normally, it would reach the game as
        // a step of half a second.
        counter.advance_ms(500);
        EXPECT_EQ(limiter.wait(k_frame_limit), 0.0f);
    }
}

}  // namespace
}  // namespace orv::base_game
