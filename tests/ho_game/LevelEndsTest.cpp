// Levels played through the game screen: entered by their loading step, covered by dialogs and
// the pause screen, and ended as completed, timed out or skipped.
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/YesNoCancelDialogScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/LoadingScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/OptionsScreen.h"
#include "orv/ho_game/PauseScreen.h"
#include "orv/ho_game/TimeIsUpScreen.h"
#include "orv/ho_game/TutorialPromtDialogScreen.h"

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "LevelRig.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;

// A level whose build sets its music and restores its saved state, as level classes do.
class PlayedLevel : public SimpleGameLevelScreen {
public:
    PlayedLevel(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game,
                float default_skip_time = 60.0f, const std::string& music = "")
        : SimpleGameLevelScreen(context, level_id, "played_level", game, default_skip_time), m_music(music) {}

    // The music name is set before the base build runs, and the saved state is applied last, so
    // restored values land on top of whatever the base build has set up.
    void build_scene(const std::shared_ptr<base_game::Parameter>& state) override {
        music_name = m_music;
        SimpleGameLevelScreen::build_scene(state);
        load_state(state);
    }
    // Only records that help was asked for, so a test can check the request without a help panel
    // being put on the screen.
    void show_help() override { help_shown = true; }

    bool help_shown = false;

private:
    std::string m_music;
};

// A dialog's button "<name> -b" or "<name> -n".
const user_interface::BaseControl& button(const base_game::BaseScreenControl& dialog, const std::string& name) {
    // The "-b" name is tried first and "-n" only when there is none. A missing button throws with
    // its name instead of giving a null pointer, so callers can use the result unchecked. The
    // reference points into the dialog's own tree, so the dialog must outlive it.
    const user_interface::BaseControl* found = LevelRig::find(dialog, name + " -b");
    if (!found)
        found = LevelRig::find(dialog, name + " -n");
    if (!found)
        throw std::runtime_error("the dialog has no button " + name);
    return *found;
}

// A story game in chapter_0 whose level "level_1" is `level`, entered and shown.
struct PlayedRig : LevelRig {
    // The level is only made here. Each test enters it itself with enter(), after setting the game
    // flags and timers that the entry is to see. A default_skip_time of zero gives a level without
    // a skip button.
    explicit PlayedRig(float default_skip_time = 60.0f, const std::string& music = "") {
        use_chapter_map();
        // The tutorial prompt would cover the level; the tests that want it ask for it.
        world.game->m_need_help_promt = false;
        world.game->m_need_help_screen = false;
        level = make<PlayedLevel>("level_1", default_skip_time, music);
    }
    // Both strings must match what PlayedLevel is made with: the id passed to make() and the
    // screen name its constructor hands to the base. The tests look up progress and completion
    // records under this pair.
    const GameScreen::LevelKey key{"level_1", "played_level"};
    std::shared_ptr<PlayedLevel> level;
};

TEST(LevelEndsTest, EnteringBuildsOnceAndStoresTheFirstState) {
    PlayedRig rig;
    // The level was made by hand, so it is put into m_level_screens here for level_items_left to
    // find it by its id. An id that has no screens, such as "level_9", counts as 0.
    rig.level->stored_items_left = 7;
    rig.world.game->m_level_screens["level_1"].push_back(rig.level);
    EXPECT_EQ(rig.world.game->level_items_left("level_1"), 7u);  // before the build: the stored count
    EXPECT_EQ(rig.world.game->level_items_left("level_9"), 0u);

    ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));
    GameScreen& game = *rig.world.game;
    EXPECT_TRUE(rig.level->scene_built);
    EXPECT_EQ(game.m_current_level, rig.level);
    // The count is asserted first because operator[] below would insert an empty pointer for a
    // missing key, and reading its name would then crash instead of failing the test.
    ASSERT_TRUE(game.m_progress_levels.count(rig.key));
    EXPECT_EQ(game.m_progress_levels[rig.key]->name(), "played_level");
    EXPECT_EQ(game.m_level_numbers["level_1"], 0u);
    EXPECT_TRUE(game.m_is_clock_running);

    // Quitting stores where the level stands.
    rig.level->hint_timer = 4.0f;
    game.save_and_quit();
    // The timer is set after the entry stored its first state, so the "4" read here can only come
    // from the save made on quitting.
    EXPECT_EQ(game.m_progress_levels[rig.key]->find_child("base_hint")->value(), "4");
    EXPECT_EQ(rig.world.quits, 1);
}

TEST(LevelEndsTest, AStateSavedInTheProfileRestoresTheLevelWhereItStood) {
    PlayedRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));
    GameScreen& game = *rig.world.game;
    // Hint and skip are both filled up before the save, so the level restored below has to differ
    // visibly from a newly made one.
    rig.level->set_hint_enabled(true);
    rig.level->hint_timer = rig.level->hint_time;
    rig.level->skip_timer = rig.level->skip_time;
    game.save_and_quit();
    std::stringstream stream;
    {
        // The archive writes its closing tags when it is destroyed, so it needs a scope of its own
        // that ends before the text is taken from the stream.
        boost::archive::xml_oarchive archive(stream);
        game.save_xml(archive);
    }
    const std::string xml = stream.str();
    std::size_t at = 0;
    // Each search starts where the last key was found, so the keys must appear in this order. Once
    // one is missing, "at" is npos and the later ones fail too. The ">" and "<" around a key
    // demand the whole text of an element: "base_skip_time" does not match inside
    // "base_skip_timer".
    for (const char* key : {"played_level", "base_hint", "hint_enabled", "base_skip_timer", "base_skip_time"}) {
        SCOPED_TRACE(key);
        at = xml.find(std::string(">") + key + "<", at);
        EXPECT_NE(at, std::string::npos);
    }

    // A second game screen reads the profile, so nothing can be carried over in memory. Taking the
    // text with str() above did not consume the stream, which is still read from its start.
    GameScreen read(&rig.world.context, 1024, 768);
    {
        boost::archive::xml_iarchive archive(stream);
        read.load_xml(archive);
    }
    const auto level = rig.make<PlayedLevel>("level_1");
    level->load_state(read.m_progress_levels.at(rig.key));
    EXPECT_TRUE(level->hints_enabled);
    // A full hint comes back 0.001 short of full. The tolerance of 1e-5 is narrow enough to tell
    // that from a timer restored to exactly hint_time.
    EXPECT_NEAR(level->hint_timer, level->hint_time - 0.001f, 1e-5f);
    EXPECT_TRUE(level->skip_button->m_enabled);
}

TEST(LevelEndsTest, CompletedLevelEndsOnlyAfterItsDialogIsClickedAway) {
    PlayedRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));
    GameScreen& game = *rig.world.game;
    // No frame runs between this call and the checks below, so the level is marked done, recorded
    // and released as the current level at once, while its dialog is still to be answered.
    rig.level->complete_level();
    EXPECT_TRUE(rig.level->level_done);
    EXPECT_FALSE(rig.level->map_button->m_enabled);
    EXPECT_EQ(rig.level->items_left(), 0u);
    EXPECT_EQ(game.m_complete_levels, std::vector<GameScreen::LevelKey>{rig.key});
    EXPECT_FALSE(game.m_current_level);

    rig.run(5.0f);  // the dialog waits for its click; the level stays under it
    ASSERT_TRUE(rig.top_as<CompleteLevelScreen>());
    EXPECT_FALSE(game.m_is_clock_running);

    rig.click(512, 384);
    rig.settle();
    EXPECT_EQ(rig.top(), game.m_chapter_screen);
    // Settling once more shows that nothing further is popped off the stack after the map is back,
    // and that the level is not recorded twice.
    rig.settle();
    EXPECT_EQ(rig.top(), game.m_chapter_screen);
    EXPECT_EQ(game.m_complete_levels.size(), 1u);
}

TEST(LevelEndsTest, TimedStoryRunsOutOfTimeOnceAndOnlyWhileTheLevelIsShown) {
    PlayedRig rig;
    GameScreen& game = *rig.world.game;
    game.m_is_relaxed_mode = false;
    game.m_timer = 100.0f;
    ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));

    // The clock is already below zero while the options screen is on top, yet the level must not
    // end until that screen is popped.
    game.m_timer = -1.0f;  // out of time while an options screen covers the level
    auto options = std::make_shared<OptionsScreen>(&rig.world.context, &game);
    options->set_size(1024, 768);
    rig.world.manager->push_screen(options, base_game::sat_fade, false);
    rig.settle();
    EXPECT_FALSE(rig.level->level_done);
    rig.world.manager->pop_screen();
    rig.settle();
    ASSERT_TRUE(rig.top_as<TimeIsUpScreen>());
    EXPECT_TRUE(rig.level->level_done);
    // The time stays out while the dialog is up, so further frames would show a second ending as a
    // second entry. A level that ran out of time is recorded as complete like a finished one.
    rig.run(3.0f);
    EXPECT_EQ(game.m_complete_levels, std::vector<GameScreen::LevelKey>{rig.key});
}

// A level that has found its last object waits a moment before its completion; the clock runs
// out in that moment. The first end wins: one dialog, the level recorded once, one restart.
TEST(LevelEndsTest, TheClockRunningOutDuringTheCompletionDelayEndsTheLevelOnce) {
    PlayedRig rig;
    GameScreen& game = *rig.world.game;
    game.m_is_relaxed_mode = false;
    game.m_timer = 100.0f;
    ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));
    // The clock runs out after 0.3 s and the delayed completion fires after 1 s, so
    // complete_level() reaches a level that has already ended. The 3 s run covers both.
    game.m_timer = 0.3f;
    rig.level->add_action(std::make_shared<base_game::CallbackAction>([&rig] { rig.level->complete_level(); }),
                          1.0f);
    rig.run(3.0f);
    ASSERT_TRUE(rig.top_as<TimeIsUpScreen>());
    int dialogs = 0;
    // The whole stack is searched, since a second dialog could lie hidden under the top one.
    for (const auto& entry : rig.world.manager->screen_stack())
        if (std::dynamic_pointer_cast<TimeIsUpScreen>(entry.screen) ||
            std::dynamic_pointer_cast<CompleteLevelScreen>(entry.screen))
            ++dialogs;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(game.m_complete_levels, std::vector<GameScreen::LevelKey>{rig.key});

    const int saves = rig.world.game->saves;
    // Holding the old map keeps it alive, so the new map cannot be given the same address and the
    // comparison below stays meaningful.
    const auto old_map = game.m_chapter_screen;
    std::vector<const LoadingScreen*> loading_screens;
    rig.click(512, 384);
    int frames = 0;
    // The condition is checked over and over and notes every loading screen it has not seen
    // before. It cannot hold during its first 100 calls, so a second load that starts a little
    // after the first would still be caught.
    ASSERT_TRUE(rig.world.frames_until([&] {
        if (const auto loading = rig.top_as<LoadingScreen>();
            loading && std::find(loading_screens.begin(), loading_screens.end(), loading.get()) == loading_screens.end())
            loading_screens.push_back(loading.get());
        return ++frames > 100 && !game.m_is_loading;
    }));
    EXPECT_EQ(loading_screens.size(), 1u);  // the chapter loaded once, anew
    EXPECT_EQ(rig.world.game->saves, saves + 1);      // by the one restart
    EXPECT_NE(game.m_chapter_screen, old_map);
    EXPECT_TRUE(game.m_complete_levels.empty());
}

TEST(LevelEndsTest, SkipPromptSkipsOnYesOnly) {
    enum class Answer { yes, no, escape };
    for (const Answer answer : {Answer::yes, Answer::no, Answer::escape}) {
        SCOPED_TRACE(static_cast<int>(answer));
        PlayedRig rig;
        ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));
        // The timer starts 0.01 short of full, so the 0.1 s run below takes it over the edge. The
        // sounds are counted in between to catch one played at that moment.
        rig.level->skip_timer = rig.level->skip_time - 0.01f;
        const std::size_t sounds = rig.sounds().size();
        rig.run(0.1f);
        ASSERT_TRUE(rig.level->skip_button->m_enabled);
        EXPECT_EQ(rig.sounds().size(), sounds);  // a full skip is silent
        rig.click_on(*rig.level->skip_button);
        rig.settle();
        rig.settle();
        const auto dialog = rig.top_as<base_game::YesNoCancelDialogScreen>();
        ASSERT_TRUE(dialog);
        EXPECT_FLOAT_EQ(rig.level->skip_timer, rig.level->skip_time);  // asking uses no charge
        if (answer == Answer::escape)
            rig.escape();
        else
            rig.click_on(button(*dialog, answer == Answer::yes ? "yes" : "no"));
        rig.settle();
        const bool skipped = answer == Answer::yes;
        EXPECT_EQ(rig.level->level_done, skipped);
        EXPECT_EQ(rig.top(), skipped ? rig.world.game->m_chapter_screen
                                     : std::static_pointer_cast<base_game::BaseScreenControl>(rig.level));
        EXPECT_EQ(rig.world.game->m_complete_levels.size(), skipped ? 1u : 0u);
    }
}

TEST(LevelEndsTest, CheatRightClickAsksToSkipALevelWithoutSkip) {
    PlayedRig rig(0.0f);
    ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));
    EXPECT_FALSE(rig.level->skip_button);
    // 70 s is longer than the 60 s default skip time, so a skip that charged in spite of the zero
    // would show.
    rig.run(70.0f);
    EXPECT_FLOAT_EQ(rig.level->skip_timer, 0.0f);  // no skip charges
    rig.right_click(600, 300);
    rig.settle();
    EXPECT_EQ(rig.top(), rig.level);  // not without the cheat flag

    application::cheat_mode = true;
    rig.right_click(600, 300);
    rig.settle();
    const auto dialog = rig.top_as<base_game::YesNoCancelDialogScreen>();
    ASSERT_TRUE(dialog);
    rig.click_on(button(*dialog, "yes"));
    rig.settle();
    EXPECT_TRUE(rig.level->level_done);
    EXPECT_EQ(rig.top(), rig.world.game->m_chapter_screen);
}

TEST(LevelEndsTest, ADeactivatedWindowPausesTimedStoriesAndFreePlay) {
    struct Case {
        const char* what;
        bool relaxed;
        bool freeplay;
        bool pauses;
    };
    for (const Case& c : {Case{"relaxed story", true, false, false}, Case{"timed story", false, false, true},
                          Case{"free play", true, true, true}}) {
        SCOPED_TRACE(c.what);
        PlayedRig rig;
        GameScreen& game = *rig.world.game;
        game.m_is_relaxed_mode = c.relaxed;
        game.m_is_freeplay_mode = c.freeplay;
        // Far more time than the 2 s run below needs, so the time-is-up dialog cannot take the
        // place of the pause screen.
        game.m_timer = 500.0f;
        ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));
        rig.level->set_hint_enabled(true);
        // The flag is set directly to stand for the window losing its focus.
        game.m_is_paused = true;
        rig.run(2.0f);
        EXPECT_EQ(static_cast<bool>(rig.top_as<PauseScreen>()), c.pauses);
        // Nothing charges under the pause screen.
        EXPECT_EQ(rig.level->hint_timer < 0.5f, c.pauses);
    }
}

TEST(LevelEndsTest, LevelMusicPlaysWhileTheLevelIsOnTop) {
    std::vector<std::size_t> entered;  // the depth of the music stack with the level on top
    for (const char* music : {"forest_0.ogg", "no_such_music.ogg"}) {
        SCOPED_TRACE(music);
        const bool exists = std::string(music) == "forest_0.ogg";
        PlayedRig rig(60.0f, music);
        ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));
        entered.push_back(LevelRig::music_depth());
        // Covered twice, so a theme that was not put back, or was put back twice, would shift the
        // depth on the second round.
        for (int cover = 0; cover < 2; ++cover) {
            auto options = std::make_shared<OptionsScreen>(&rig.world.context, rig.world.game.get());
            options->set_size(1024, 768);
            rig.world.manager->push_screen(options, base_game::sat_fade, false);
            rig.settle();
            // With "forest_0.ogg" the covered level gives up one theme, so a depth of 3 would
            // become 2. With the missing file there was none to give up and the depth stays.
            EXPECT_EQ(LevelRig::music_depth(), entered.back() - (exists ? 1 : 0));
            rig.world.manager->pop_screen();
            rig.settle();
            EXPECT_EQ(LevelRig::music_depth(), entered.back());
        }
        // The music depth is read without a rig, so it is not tied to one rig's life. The level is
        // deactivated before its rig goes, because the comparison after the loop needs both rounds
        // to start from the same depth.
        rig.level->on_deactivate();
    }
    // A missing music pushes no theme.
    EXPECT_EQ(entered[0], entered[1] + 1);
}

TEST(LevelEndsTest, HelpIsOfferedAsTheGameScreenAsks) {
    {
        SCOPED_TRACE("the tutorial prompt, also for a level already shown");
        PlayedRig rig;
        rig.world.game->m_need_help_promt = true;
        ASSERT_NO_FATAL_FAILURE(rig.enter(rig.level));
        rig.level->offer_help();
        rig.settle();
        const auto prompt = rig.top_as<TutorialPromtDialogScreen>();
        ASSERT_TRUE(prompt);
        rig.click_on(button(*prompt, "yes"));
        rig.settle();
        EXPECT_TRUE(rig.level->help_shown);
    }
    {
        SCOPED_TRACE("the help at once");
        PlayedRig rig;
        // The prompt flag is still off from the rig's constructor, so help is shown directly. The
        // level has not even been entered here.
        rig.world.game->m_need_help_screen = true;
        rig.level->offer_help();
        EXPECT_TRUE(rig.level->help_shown);
    }
}

TEST(LevelEndsTest, ASecondHelpPanelReplacesTheFirst) {
    PlayedRig rig;
    rig.level->create_help_panel("help_map", 0);
    // This copy keeps the first panel alive after it is replaced, so its parent can still be
    // checked.
    const auto first = rig.level->help_panel;
    const auto first_animation = rig.level->find_animation("help");
    rig.level->create_help_panel("help_photos", 2);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(rig.level->help_panel->parent(), rig.level.get());
    // As the last child, the new panel is drawn over the level's other controls.
    EXPECT_EQ(rig.level->children().back(), rig.level->help_panel);
    EXPECT_NE(rig.level->find_animation("help"), first_animation);
    EXPECT_TRUE(rig.level->find_animation("help")->playing);
    EXPECT_EQ(rig.level->items_panel->reserved_rows, 2);
    EXPECT_EQ(rig.level->help_panel->width(), 210.0f);
}

}  // namespace
}  // namespace orv::ho_game
