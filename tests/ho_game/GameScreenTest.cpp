// The game screen's clock, journal, progress reset, window commands and quitting.
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"

namespace orv::ho_game {
namespace {

using Entries = std::vector<std::string>;

// Each row is one on_update of 0.75 s. The timed story goes 0.5 - 0.75 = -0.25, with no stop at
// zero, while free play leaves the timer alone and adds 0.75 to the elapsed time, whatever the
// relaxed flag says.
TEST(GameScreenTest, TheClockMovesByModeAfterTheQueuedActions) {
    struct Case {
        const char* what;
        bool running, freeplay, relaxed;
        float timer, elapsed;  // after 0.75 s from 0.5 and 0
    };
    const Case cases[] = {
        {"a timed story counts down past zero", true, false, false, -0.25f, 0.0f},
        {"a relaxed story stands still", true, false, true, 0.5f, 0.0f},
        {"free play counts up in a timed story", true, true, false, 0.5f, 0.75f},
        {"free play counts up in a relaxed one", true, true, true, 0.5f, 0.75f},
        {"a stopped clock", false, false, false, 0.5f, 0.0f},
    };
    user_interface::UserInterfaceContext context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new screen for each row, so no flag or clock value carries over from the row before.
        GameScreen screen(&context, 1024.0f, 768.0f);
        screen.m_timer = 0.5f;
        screen.m_is_clock_running = c.running;
        screen.m_is_freeplay_mode = c.freeplay;
        screen.m_is_relaxed_mode = c.relaxed;
        // No row expects -1, so this value left in place would mean that the action never ran.
        float seen_by_action = -1.0f;
        // The lambda holds references to locals of this loop pass, which is fine because the
        // action runs inside the on_update below.
        screen.add_action(std::make_shared<base_game::CallbackAction>([&] { seen_by_action = screen.m_timer; }), 0.0f);
        screen.on_update(0.75f);
        EXPECT_FLOAT_EQ(screen.m_timer, c.timer);
        EXPECT_FLOAT_EQ(screen.m_elapsed_time, c.elapsed);
        // The timed story is the row that proves the order: an action run after the clock would
        // see -0.25 there.
        EXPECT_FLOAT_EQ(seen_by_action, 0.5f);  // the base's update runs before the clock
    }
}

TEST(GameScreenTest, StartsAsANewPlayerAndFollowsTheWindowsActivation) {
    user_interface::UserInterfaceContext context;
    GameScreen screen(&context, 1024.0f, 768.0f);
    EXPECT_EQ(screen.m_name, "game screen");
    EXPECT_EQ(screen.width(), 1024.0f);
    EXPECT_EQ(screen.height(), 768.0f);
    EXPECT_TRUE(screen.m_is_relaxed_mode);
    // A fresh screen assumes a player who has seen nothing yet, so the help, its prompt and the
    // splash are all still due.
    EXPECT_TRUE(screen.m_need_help_screen && screen.m_need_help_promt && screen.m_need_splash);
    EXPECT_FALSE(screen.m_is_clock_running || screen.m_is_paused || screen.m_is_freeplay_mode ||
                 screen.m_is_freeplay_mode_available || screen.m_is_quit_dialog_shown);

    // The commands go straight to the screen, with no manager or window around it. Deactivation
    // sets the pause flag, and only activation clears it.
    screen.on_command({user_interface::mt_deactivate});
    EXPECT_TRUE(screen.m_is_paused);
    // Escape must not lift a pause that the window's deactivation caused.
    screen.on_command({user_interface::mt_escape});
    EXPECT_TRUE(screen.m_is_paused);
    screen.on_command({user_interface::mt_activate});
    EXPECT_FALSE(screen.m_is_paused);
}

TEST(GameScreenTest, TheJournalKeepsRepeatsAndFallsBackToItsFirstEntry) {
    user_interface::UserInterfaceContext context;
    GameScreen screen(&context, 1024.0f, 768.0f);
    screen.add_journal_entry("vesk");
    screen.add_journal_entry("pellam");
    EXPECT_EQ(screen.m_active_journal_entry, "pellam");
    // A repeated name is appended again instead of being moved or skipped, and it becomes the
    // active entry like a new one.
    screen.add_journal_entry("vesk");
    EXPECT_EQ(screen.m_journal_entries, (Entries{"vesk", "pellam", "vesk"}));
    EXPECT_EQ(screen.m_active_journal_entry, "vesk");
    // Moves the active entry off the first one, so that the fallback below can be told from a call
    // that changes nothing.
    screen.set_active_journal_entry("pellam");
    EXPECT_EQ(screen.m_active_journal_entry, "pellam");
    // This name was never added, so the first entry, "vesk", becomes active instead of "pellam"
    // staying so.
    screen.set_active_journal_entry("grail");
    EXPECT_EQ(screen.m_active_journal_entry, "vesk");
}

// Fields are first given values unlike those of a fresh screen; a field left at its default would
// pass the checks even if the reset skipped it.
TEST(GameScreenTest, ResetForgetsTheProfilesProgressBestTimesAndStoredJournalButKeepsClockAndMode) {
    user_interface::UserInterfaceContext context;
    GameScreen screen(&context, 1024.0f, 768.0f);
    screen.m_chapters.emplace_back([] {}, "chapter_1", 1800.0f);
    screen.m_after_level_scenarios["level_2"] = ScenarioDesc("cutscene3", "cutscene3", true, "room_0.ogg",
                                                             "cutscene_0.ogg", "grail");
    screen.m_current_chapter_name = "chapter_1";
    screen.m_level_links["level_2"] = {"level_1"};
    screen.m_complete_levels = {{"level_1", "ho_level_0"}};
    screen.m_progress_levels[{"level_2", "la_1_ho_level"}] = std::make_shared<base_game::Parameter>("state");
    screen.m_level_numbers["level_2"] = 7;
    screen.m_pending_scenarios = {"level_2"};
    screen.m_journal_entries = {"vesk", "pellam"};
    screen.m_active_journal_entry = "pellam";
    screen.m_stored_journal_entries = {"vesk"};
    screen.m_stored_journal_entry = "vesk";
    // Both start out true, so they must be off here for the reset to have something to restore.
    screen.m_need_help_screen = screen.m_need_help_promt = false;
    screen.m_is_freeplay_mode_available = true;
    // A time already past zero and a mode other than the default: a reset that touched either
    // would show in the checks below.
    screen.m_timer = -3.0f;
    screen.m_is_relaxed_mode = false;
    screen.m_level_timings["level1"] = 61.5f;

    screen.reset_progress();

    EXPECT_EQ(screen.m_current_chapter_name, "");
    EXPECT_TRUE(screen.m_level_links.empty() && screen.m_complete_levels.empty() &&
                screen.m_progress_levels.empty() && screen.m_level_numbers.empty() &&
                screen.m_pending_scenarios.empty() && screen.m_journal_entries.empty());
    EXPECT_EQ(screen.m_active_journal_entry, "");
    EXPECT_TRUE(screen.m_need_help_screen && screen.m_need_help_promt);
    EXPECT_FALSE(screen.m_is_freeplay_mode_available);
    // Nothing of the former player may pass into the next profile's saves.
    EXPECT_TRUE(screen.m_stored_journal_entries.empty());
    EXPECT_EQ(screen.m_stored_journal_entry, "");
    EXPECT_TRUE(screen.m_level_timings.empty());
    // What a loaded profile overwrites, and what the content tables refill, stays.
    EXPECT_FLOAT_EQ(screen.m_timer, -3.0f);
    EXPECT_FALSE(screen.m_is_relaxed_mode);
    EXPECT_EQ(screen.m_chapters.size(), 1u);
    // Reading with at() throws if the row is gone, where operator[] would quietly insert an empty
    // one. The journal entry is the last constructor argument, so the whole description is seen to
    // survive.
    EXPECT_EQ(screen.m_after_level_scenarios.at("level_2").journal_entry, "grail");
}

// With no quit dialog open, a close request saves and quits within the call itself, with no frames
// run. The save is checked twice: by the count of save_binary calls and by the profile file on
// disk.
TEST(GameScreenTest, AWindowCloseSavesAndQuitsOnce) {
    test::GameWorld world;
    world.game->on_window_close();
    EXPECT_EQ(world.quits, 1);
    EXPECT_EQ(world.game->saves, 1);
    EXPECT_TRUE(world.saved());
}

// The quit dialog over the game screen, fully shown.
std::shared_ptr<base_game::YesNoCancelDialogScreen> open_quit_dialog(test::GameWorld& world) {
    world.game->show_quit_dialog();
    // The dialog must finish fading in before it is enabled and can be answered.
    world.run(2.0f);
    // Index 0 is the top of the stack. The cast gives null if another screen is there.
    auto dialog = std::dynamic_pointer_cast<base_game::YesNoCancelDialogScreen>(world.manager->screen_stack()[0].screen);
    // A fatal assertion cannot be used in a function that returns a value, so this only records
    // the failure; the callers must assert on the returned pointer before they use it.
    EXPECT_TRUE(dialog && dialog->m_enabled);
    EXPECT_TRUE(world.game->m_is_quit_dialog_shown);
    return dialog;
}

TEST(GameScreenTest, YesInTheQuitDialogSavesAndQuitsOnceAndACloseMeanwhileDoesNothing) {
    test::GameWorld world;
    const auto dialog = open_quit_dialog(world);
    ASSERT_TRUE(dialog);
    // While the quit dialog is up the close request is dropped, not kept for later: the counts are
    // still 1 after the answer below, not 2.
    world.game->on_window_close();
    EXPECT_EQ(world.quits, 0);
    EXPECT_EQ(world.game->saves, 0);
    EXPECT_FALSE(world.saved());

    dialog->on_yes();
    // Gives the dialog time to fade out and leave, so that the flag and the stack can be checked
    // in their final state.
    world.run(2.0f);
    EXPECT_EQ(world.quits, 1);
    EXPECT_EQ(world.game->saves, 1);
    EXPECT_TRUE(world.saved());
    EXPECT_FALSE(world.game->m_is_quit_dialog_shown);
    // Only the game screen is left; the dialog has been popped, not merely hidden.
    EXPECT_EQ(world.manager->screen_stack().size(), 1u);
}

TEST(GameScreenTest, NoCancelAndEscapeOnlyCloseTheQuitDialog) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Escape goes in
        // as a broadcast command, so it also tests how the dialog turns the key into an answer.
        void (*answer)(base_game::YesNoCancelDialogScreen&);
    };
    const Case cases[] = {
        {"no", [](base_game::YesNoCancelDialogScreen& d) { d.on_no(); }},
        {"cancel", [](base_game::YesNoCancelDialogScreen& d) { d.on_cancel(); }},
        {"escape", [](base_game::YesNoCancelDialogScreen& d) { d.broadcast_command({user_interface::mt_escape}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each answer gets its own world, so the quit and save counts start from zero.
        test::GameWorld world;
        const auto dialog = open_quit_dialog(world);
        ASSERT_TRUE(dialog);
        c.answer(*dialog);
        world.run(2.0f);
        // If this flag stayed set, later close requests would be ignored, as in the test above,
        // and the window could no longer be closed.
        EXPECT_FALSE(world.game->m_is_quit_dialog_shown);
        EXPECT_EQ(world.quits, 0);
        EXPECT_EQ(world.game->saves, 0);
        EXPECT_EQ(world.manager->screen_stack().size(), 1u);
        // The close request works again.
        world.game->on_window_close();
        // The count going from 0 to 1 shows that the refused quit left nothing behind that blocks
        // the next one.
        EXPECT_EQ(world.quits, 1);
    }
}

}  // namespace
}  // namespace orv::ho_game
