// The story played on chapters of test levels, from the menu through loading steps, level
// screens, cutscenes and the map: which levels open when, what plays between levels, what a
// time-out, a return to the menu and a restart keep, and how the story ends. Played on the
// level rig: the game screen and the screens manager on the recording device, fixed frames.
#include "orv/application/BaseApplication.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/MusicThemeManager.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CommonScenarioScreen.h"
#include "orv/ho_game/CompleteChapterScreen.h"
#include "orv/ho_game/CompleteDemoScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/LoadingScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/ho_game/TimeIsUpScreen.h"
#include "orv/low_level_logic/Exception.h"

#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "LevelRig.h"

namespace orv::ho_game {
namespace {

using base_game::BaseScreenControl;

constexpr int k_frame_limit = 3000;  // 60 s of frames: far longer than any step of these tests
constexpr float k_chapter_seconds = 600.0f;

// A level screen with seven items to find once built, which reports what the game screen
// stored for it before that.
class SevenItemsLevel : public SimpleGameLevelScreen {
public:
    SevenItemsLevel(user_interface::UserInterfaceContext* context, const std::string& level_id,
                    const std::string& level_name, GameScreen* game_screen)
        : SimpleGameLevelScreen(context, level_id, level_name, game_screen, 0.0f) {}
    uint32_t items_left() const override {
        if (level_done)
            return 0;
        return scene_built ? 7 : static_cast<uint32_t>(stored_items_left);
    }
};

// One level of a test chapter: its screens' level names in play order and its prerequisites.
struct TestLevel {
    std::string id;
    std::string slot;
    std::vector<std::string> screens;
    std::vector<std::string> prerequisites;
};

// A cutscene of the demo data that adds `journal_entry`, so the journal tells which played.
ScenarioDesc cutscene(const std::string& journal_entry) {
    return ScenarioDesc("cutscene1", "cutscene1", false, "", "", journal_entry);
}

// A diamond after a two-screen level; level_10 and level_9 open together, each with an opening
// cutscene, and key order puts level_10 first.
const std::vector<TestLevel> k_diamond = {
    {"level_1", "1", {"ho_a", "puzzle_a"}, {}},
    {"level_10", "2", {"screen_10"}, {"level_1"}},
    {"level_9", "3", {"screen_9"}, {"level_1"}},
    {"level_4", "4", {"screen_4"}, {"level_10", "level_9"}},
    {"level_5", "5", {"screen_5"}, {"level_4"}},
};

class StoryFlowTest : public ::testing::Test {
protected:
    StoryFlowTest() {
        GameScreen& game = *world.game;
        game.m_main_menu = std::make_shared<MainMenuScreen>(&world.context, &game);
        world.manager->push_screen(game.m_main_menu, base_game::sat_none, false);
        use_chapters(1);
    }
    ~StoryFlowTest() override {
        world.game->m_chapter_source = {};
        run_until([this] { return !world.game->m_loader_thread; });
        // A test that failed half-way may leave a builder running: it reads this fixture's tables.
        if (const auto& thread = world.game->m_loader_thread; thread && thread->joinable())
            thread->join();
        base_game::MusicThemeManager::instance().stop();
    }

    // `count` chapters, each built from `levels` with the after-level and opening cutscenes
    // below; the first starts with an intro.
    void use_chapters(int count) {
        GameScreen& game = *world.game;
        game.m_chapter_source.emplace();
        for (int i = 0; i < count; ++i)
            // The demo data has one map: every chapter of the test shows it.
            game.m_chapter_source->chapters.emplace_back([this] { build_chapter(); }, "chapter_0", k_chapter_seconds);
        game.m_chapter_source->intros["chapter_0"] = cutscene("");
    }
    void build_chapter() {
        GameScreen& game = *world.game;
        for (const TestLevel& level : levels)
            for (const std::string& name : level.screens)
                game.register_level_screen(
                    level.slot, std::make_shared<SevenItemsLevel>(&world.context, level.id, name, &game), level.id);
        for (const TestLevel& level : levels)
            for (const std::string& prerequisite : level.prerequisites)
                game.m_level_links[level.id].push_back(prerequisite);
        for (const auto& [id, record] : after_level)
            game.m_after_level_scenarios[id] = record;
        for (const auto& [id, record] : opening)
            game.m_opening_scenarios[id] = record;
    }

    // Frames until `done`, noting the screen on top after each.
    template <class Done>
    bool run_until(Done done) {
        return world.frames_until(done, k_frame_limit, [this] { seen.insert(top().get()); });
    }
    std::shared_ptr<BaseScreenControl> top() const { return world.manager->screen_stack().front().screen; }
    template <class Screen>
    bool top_is() const {
        const auto screen = top();
        return typeid(*screen) == typeid(Screen) && screen->m_enabled;
    }
    // Waits until `screen` is on top and fully shown.
    bool wait_for(const BaseScreenControl* screen) {
        return run_until([&] { return top().get() == screen && screen->m_enabled; });
    }
    // The map is read only once the loading screen has gone: until its hand-off the loader
    // thread writes it.
    bool wait_for_map() {
        return run_until([this] {
            if (top() == world.game->m_loading_screen)
                return false;
            const auto& map = world.game->m_chapter_screen;
            return map && top() == map && map->m_enabled;
        });
    }
    // Escapes every cutscene that comes until a screen of another kind is on top and shown; the
    // names in the journal tell which played.
    void skip_cutscenes() {
        for (int i = 0; i < 10; ++i) {
            run_until([this] { return top()->m_enabled && !std::dynamic_pointer_cast<LoadingScreen>(top()); });
            if (!std::dynamic_pointer_cast<CommonScenarioScreen>(top()))
                return;
            test::send(world, user_interface::mt_escape);
        }
    }
    // From the menu to the first chapter's map, through its intro.
    void start(bool relaxed) {
        world.game->start_new_game(relaxed);
        skip_cutscenes();
        ASSERT_TRUE(wait_for_map());
    }
    std::shared_ptr<SimpleGameLevelScreen> screen_of(const std::string& level_id) {
        const auto& screens = world.game->m_level_screens[level_id];
        return screens.empty() ? nullptr : screens.front();
    }
    // Enters the level from its pin and waits until its next screen is played.
    std::shared_ptr<SimpleGameLevelScreen> enter(const std::string& level_id) {
        const auto screen = screen_of(level_id);
        world.game->enter_level(level_id);
        EXPECT_TRUE(wait_for(screen.get())) << level_id;
        return screen;
    }
    // Skips the level screen on top: it ends without a dialog.
    void skip(const std::shared_ptr<SimpleGameLevelScreen>& screen) {
        ASSERT_TRUE(wait_for(screen.get()));
        screen->skip_level();
    }
    void click_dialog_away() { test::send(world, user_interface::mt_left_button_up, 512, 384); }
    std::set<std::string> locked() const {
        std::set<std::string> ids;
        for (const auto& [id, prerequisites] : world.game->m_level_links)
            ids.insert(id);
        return ids;
    }
    std::vector<std::string> journal() const { return world.game->m_journal_entries; }
    long times_in_journal(const std::string& entry) const {
        const std::vector<std::string> entries = journal();
        return std::count(entries.begin(), entries.end(), entry);
    }
    // The window closed (the profile saved), then the program started again: the saved game read
    // back and continued. What the closed run left on screen stays buried under the menu, never
    // shown again, as in a new process.
    void close_and_continue() {
        world.game->on_window_close();
        EXPECT_EQ(world.quits, 1);
        world.manager->switch_screen(world.game->m_main_menu, base_game::sat_none, false);
        ASSERT_TRUE(wait_for(world.game->m_main_menu.get()));
        base_game::profiles_manager_provider()->profiles_manager()->select_profile(0);  // reads the saved game
        ASSERT_FALSE(world.game->m_chapter_screen);
        seen.clear();
        world.game->continue_game();
    }

    test::LevelRig rig;
    test::GameWorld& world = rig.world;
    std::vector<TestLevel> levels = k_diamond;
    std::map<std::string, ScenarioDesc> after_level = {{"level_1", cutscene("one")}};
    std::map<std::string, ScenarioDesc> opening = {{"level_10", cutscene("ten")}, {"level_9", cutscene("nine")}};
    std::set<const BaseScreenControl*> seen;  // every screen on top after some frame
};

TEST_F(StoryFlowTest, LevelsOpenThroughTheDiamondWithTheirCutscenesBetween) {
    start(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam"}));
    EXPECT_EQ(locked(), (std::set<std::string>{"level_10", "level_4", "level_5", "level_9"}));

    // The first screen's end leads straight into the second through a loading step.
    const auto puzzle = world.game->m_level_screens["level_1"].back();
    skip(enter("level_1"));
    seen.clear();
    ASSERT_TRUE(wait_for(puzzle.get()));
    EXPECT_FALSE(seen.count(world.game->m_chapter_screen.get()));
    EXPECT_EQ(world.game->m_pending_scenarios, (std::vector<std::string>{"level_10", "level_9"}));

    // After the level: its own cutscene, then the opening ones in key order, then the map.
    skip(puzzle);
    skip_cutscenes();
    ASSERT_TRUE(wait_for_map());
    EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam", "one", "ten", "nine"}));
    EXPECT_FALSE(world.game->m_after_level_scenarios.count("level_1"));  // shown once
    EXPECT_EQ(world.game->m_opening_scenarios.size(), 2u);                // these stay
    EXPECT_EQ(locked(), (std::set<std::string>{"level_4", "level_5"}));
    EXPECT_EQ(world.game->m_chapter_screen->pending_pins().size(), 4u);

    // A finished level has no screen to enter: its pin does nothing.
    world.game->enter_level("level_1");
    EXPECT_EQ(top(), world.game->m_chapter_screen);
    EXPECT_FALSE(world.game->m_loader_thread);

    skip(enter("level_10"));
    ASSERT_TRUE(wait_for_map());
    EXPECT_EQ(locked(), (std::set<std::string>{"level_4", "level_5"}));  // level_4 waits for level_9
    skip(enter("level_9"));
    ASSERT_TRUE(wait_for_map());
    EXPECT_EQ(locked(), std::set<std::string>{"level_5"});
    EXPECT_EQ(journal().size(), 5u);  // no cutscene came again
}

TEST_F(StoryFlowTest, ALevelLeftByTheMapAndEnteredAgainStillFreesItsOpeningCutscene) {
    levels = {
        {"level_7", "1", {"screen_7"}, {}},
        {"level_8", "2", {"screen_8"}, {}},
        {"level_9", "3", {"screen_9"}, {"level_7", "level_8"}},
        {"level_10", "4", {"screen_10"}, {"level_7"}},
    };
    after_level.clear();
    opening = {{"level_9", cutscene("colombia")}, {"level_10", cutscene("ten")}};
    start(true);

    const auto seven = enter("level_7");
    world.game->return_to_chapter(seven.get());
    ASSERT_TRUE(wait_for_map());
    EXPECT_FALSE(world.game->m_current_level);
    skip(enter("level_8"));
    ASSERT_TRUE(wait_for_map());
    EXPECT_TRUE(world.game->m_pending_scenarios.empty());

    EXPECT_EQ(enter("level_7"), seven);  // built already: switched in without loading
    EXPECT_EQ(world.game->m_current_level, seven);
    skip(seven);
    skip_cutscenes();
    ASSERT_TRUE(wait_for_map());
    EXPECT_EQ(journal().back(), "colombia");
    // Each once: level_8's end plays nothing that level_7's first entry queued.
    EXPECT_EQ(times_in_journal("ten"), 1);
    EXPECT_EQ(times_in_journal("colombia"), 1);
    EXPECT_TRUE(locked().empty());
}

TEST_F(StoryFlowTest, AWindowClosedOnALevelsCompleteDialogLeavesItsCutscenesForTheContinue) {
    start(true);
    skip(enter("level_1"));
    const auto puzzle = screen_of("level_1");
    ASSERT_TRUE(wait_for(puzzle.get()));
    puzzle->complete_level();
    ASSERT_TRUE(run_until([this] { return top_is<CompleteLevelScreen>(); }));
    ASSERT_NO_FATAL_FAILURE(close_and_continue());

    // The level's own cutscene, then the two it opened, then the map with them open.
    skip_cutscenes();
    ASSERT_TRUE(wait_for_map());
    EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam", "one", "ten", "nine"}));
    EXPECT_EQ(locked(), (std::set<std::string>{"level_4", "level_5"}));
    EXPECT_FALSE(world.game->m_chapter_screen->pending_pins().count("level_1"));

    // Played once: continued again, straight to the map.
    world.game->return_to_main_menu();
    ASSERT_TRUE(wait_for(world.game->m_main_menu.get()));
    seen.clear();
    world.game->continue_game();
    ASSERT_TRUE(wait_for_map());
    for (const BaseScreenControl* screen : seen)
        EXPECT_FALSE(dynamic_cast<const CommonScenarioScreen*>(screen));
    EXPECT_EQ(journal().size(), 5u);
}

// Each cutscene of a level's end adds its journal entry as it starts, and the saved game stops
// owing it then: a close during any of them continues with the ones still to come, none twice.
TEST_F(StoryFlowTest, AWindowClosedDuringALevelsEndCutscenesContinuesWithTheRestOnly) {
    struct Case {
        const char* what;
        int escaped;  // cutscenes of the end watched to their end before the close
        const char* playing;
    };
    for (const Case& c :
         {Case{"the after-level cutscene", 0, "one"}, Case{"the first of two opening ones", 1, "ten"}}) {
        SCOPED_TRACE(c.what);
        world.quits = 0;
        start(true);
        skip(enter("level_1"));
        skip(screen_of("level_1"));
        for (int i = 0; i < c.escaped; ++i) {
            ASSERT_TRUE(run_until([this] { return top_is<CommonScenarioScreen>(); }));
            test::send(world, user_interface::mt_escape);
        }
        ASSERT_TRUE(
            run_until([&] { return top_is<CommonScenarioScreen>() && journal().back() == c.playing; }));
        ASSERT_NO_FATAL_FAILURE(close_and_continue());

        skip_cutscenes();
        ASSERT_TRUE(wait_for_map());
        EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam", "one", "ten", "nine"}));
        EXPECT_EQ(locked(), (std::set<std::string>{"level_4", "level_5"}));
        world.game->return_to_main_menu();
        ASSERT_TRUE(wait_for(world.game->m_main_menu.get()));
    }
}

// A saved game that the build before this one wrote when the window closed on level_1's complete
// dialog: the level recorded done and nothing said of its cutscenes. It reads and continues to
// the map with the level done and the levels it opens open.
TEST_F(StoryFlowTest, AProfileOfTheEarlierBuildClosedOnALevelsEndStillContinues) {
    const std::string fixture = std::string(std::getenv("ORV_SOURCE_DIR")) + "/tests/ho_game/data/closed_on_a_level_end.profile";
    test::write_file(world.user + "profile_0.profile", test::read_file(fixture));
    base_game::profiles_manager_provider()->profiles_manager()->select_profile(0);  // reads the saved game
    EXPECT_EQ(world.game->m_complete_levels.size(), 2u);
    world.game->continue_game();
    ASSERT_TRUE(wait_for_map());
    EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam"}));
    EXPECT_EQ(locked(), (std::set<std::string>{"level_4", "level_5"}));
    EXPECT_FALSE(world.game->m_chapter_screen->pending_pins().count("level_1"));
}

TEST_F(StoryFlowTest, AWindowClosedOnTheTimeIsUpDialogOfTheLastLevelRestartsTheChapterOnContinue) {
    levels = {{"level_1", "1", {"screen_1"}, {}}};
    after_level = {{"level_1", cutscene("one")}};
    opening.clear();
    start(false);
    const auto level = enter("level_1");
    world.game->add_journal_entry("belcaro");
    world.game->m_timer = -1.0f;
    ASSERT_TRUE(run_until([this] { return top_is<TimeIsUpScreen>(); }));
    ASSERT_NO_FATAL_FAILURE(close_and_continue());

    skip_cutscenes();  // the chapter's intro: it starts anew
    ASSERT_TRUE(wait_for_map());
    world.run(2.0f);
    EXPECT_EQ(top(), world.game->m_chapter_screen);  // no "chapter complete" over it
    EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam"}));
    EXPECT_TRUE(world.game->m_complete_levels.empty());
    EXPECT_TRUE(world.game->m_chapter_screen->pending_pins().count("level_1"));
    EXPECT_GT(world.game->m_timer, k_chapter_seconds - 5.0f);
}

TEST_F(StoryFlowTest, ATimeOutInALevelRecordsItsScreenThenRestartsTheChapterWithItsStartingJournal) {
    start(false);
    EXPECT_EQ(world.game->m_stored_journal_entries, (std::vector<std::string>{"vesk", "pellam"}));
    const auto first = enter("level_1");
    world.game->add_journal_entry("belcaro");
    world.game->m_timer = -1.0f;  // the level's clock runs out while it is shown
    ASSERT_TRUE(run_until([this] { return top_is<TimeIsUpScreen>(); }));
    EXPECT_EQ(world.game->m_complete_levels,
              (std::vector<GameScreen::LevelKey>{{"level_1", "ho_a"}}));  // recorded before the dialog goes
    const auto old_map = world.game->m_chapter_screen;

    click_dialog_away();
    skip_cutscenes();  // the chapter's intro again
    ASSERT_TRUE(wait_for_map());
    EXPECT_NE(world.game->m_chapter_screen, old_map);
    EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam"}));
    EXPECT_EQ(world.game->m_active_journal_entry, "pellam");
    EXPECT_TRUE(world.game->m_complete_levels.empty());
    EXPECT_EQ(world.game->m_level_screens["level_1"].size(), 2u);
    EXPECT_GT(world.game->m_timer, k_chapter_seconds - 5.0f);
}

TEST_F(StoryFlowTest, ContinuingRebuildsTheChapterWhereItWasAfterTheMenuOrARestart) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "after the menu");
        start(false);
        skip(enter("level_1"));
        skip(screen_of("level_1"));
        skip_cutscenes();
        ASSERT_TRUE(wait_for_map());
        const auto ten = enter("level_10");
        world.game->return_to_chapter(ten.get());
        ASSERT_TRUE(wait_for_map());
        const auto old_map = world.game->m_chapter_screen;
        const auto old_journal = journal();

        world.game->m_chapter_screen->on_main_menu();
        ASSERT_TRUE(wait_for(world.game->m_main_menu.get()));
        EXPECT_FALSE(world.game->m_chapter_screen);
        const float timer = world.game->m_timer;
        if (restart) {
            world.game->m_journal_entries.clear();
            world.game->m_timer = 0.0f;
            base_game::profiles_manager_provider()->profiles_manager()->select_profile(0);  // reads the saved game
        }
        seen.clear();
        world.game->continue_game();
        ASSERT_TRUE(wait_for_map());
        for (const BaseScreenControl* screen : seen)
            EXPECT_FALSE(dynamic_cast<const CommonScenarioScreen*>(screen));  // no intro
        const auto& map = *world.game->m_chapter_screen;
        EXPECT_NE(&map, old_map.get());
        EXPECT_FALSE(map.pending_pins().count("level_1"));  // done, at once
        EXPECT_EQ(locked(), (std::set<std::string>{"level_4", "level_5"}));
        EXPECT_EQ(world.game->level_items_left("level_10"), 7u);
        EXPECT_EQ(screen_of("level_10")->stored_items_left, 7);
        EXPECT_NEAR(world.game->m_timer, timer, 0.1f);
        EXPECT_EQ(journal(), old_journal);
        world.game->return_to_main_menu();
        ASSERT_TRUE(wait_for(world.game->m_main_menu.get()));
    }
}

TEST_F(StoryFlowTest, AChapterContinuedAfterARestartOfTheProgramStillTimesOutToItsStartingJournal) {
    start(false);
    skip(enter("level_1"));
    skip(screen_of("level_1"));
    skip_cutscenes();
    ASSERT_TRUE(wait_for_map());
    ASSERT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam", "one", "ten", "nine"}));
    world.game->m_chapter_screen->on_main_menu();
    ASSERT_TRUE(wait_for(world.game->m_main_menu.get()));
    base_game::profiles_manager_provider()->profiles_manager()->select_profile(0);  // reads the saved game
    world.game->continue_game();
    ASSERT_TRUE(wait_for_map());

    world.game->m_timer = 0.0f;
    ASSERT_TRUE(run_until([this] { return top_is<TimeIsUpScreen>(); }));
    click_dialog_away();
    ASSERT_TRUE(run_until([this] { return top() == world.game->m_loading_screen; }));
    skip_cutscenes();
    ASSERT_TRUE(wait_for_map());
    EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam"}));
    EXPECT_EQ(world.game->m_active_journal_entry, "pellam");
    skip(enter("level_1"));
    skip(screen_of("level_1"));
    skip_cutscenes();
    ASSERT_TRUE(wait_for_map());
    EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam", "one", "ten", "nine"}));
}

TEST_F(StoryFlowTest, TheMapsDialogsActOnlyOnceClickedAway) {
    use_chapters(2);
    start(false);
    // Each dialog waits for the player; its click loads a chapter (anew after the time-out, the
    // next after the chapter's end) with a new map.
    auto wait_then_click_away = [this](const char* what, bool (StoryFlowTest::*dialog_on_top)() const) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(run_until([&] { return (this->*dialog_on_top)(); }));
        world.run(1.0f);
        EXPECT_TRUE((this->*dialog_on_top)());
        EXPECT_EQ(world.game->m_chapters.size(), 2u);
        const auto old_map = world.game->m_chapter_screen;
        click_dialog_away();
        ASSERT_TRUE(run_until([this] { return top() == world.game->m_loading_screen; }));
        skip_cutscenes();
        ASSERT_TRUE(wait_for_map());
        EXPECT_NE(world.game->m_chapter_screen, old_map);
    };
    world.game->m_timer = 0.0f;
    wait_then_click_away("time is up", &StoryFlowTest::top_is<TimeIsUpScreen>);
    EXPECT_EQ(world.game->m_chapters.size(), 2u);

    application::cheat_mode = true;  // a right click on the map ends the chapter
    test::send(world, user_interface::mt_right_button_down, 512, 384);
    wait_then_click_away("chapter complete", &StoryFlowTest::top_is<CompleteChapterScreen>);
    EXPECT_EQ(world.game->m_chapters.size(), 1u);
}

TEST_F(StoryFlowTest, TheLastChapterEndsTheStoryWithFreePlayOnTheMenu) {
    start(true);
    application::cheat_mode = true;
    test::send(world, user_interface::mt_right_button_down, 512, 384);
    ASSERT_TRUE(run_until([this] { return top_is<CompleteDemoScreen>(); }));
    click_dialog_away();
    ASSERT_TRUE(wait_for(world.game->m_main_menu.get()));
    EXPECT_TRUE(world.game->m_is_freeplay_mode_available);
    EXPECT_TRUE(world.game->m_main_menu->layers()->find_control("bonus -n")->m_visible);
    EXPECT_EQ(world.game->m_current_chapter_name, "");
    EXPECT_TRUE(world.game->m_chapters.empty());
    EXPECT_FALSE(world.game->m_chapter_screen);
    EXPECT_TRUE(world.game->m_level_screens.empty());
}

TEST_F(StoryFlowTest, AnUnknownSavedChapterStartsTheFirstAnewAndWithoutChaptersTheMenuStays) {
    GameScreen& game = *world.game;
    game.m_current_chapter_name = "chapter_9";
    game.m_complete_levels = {{"level_1", "ho_a"}};
    game.m_level_numbers = {{"level_1", 3}};
    game.m_journal_entries = {"vesk", "pellam", "belcaro"};
    game.m_active_journal_entry = "belcaro";
    game.continue_game();
    skip_cutscenes();  // started anew: with its intro
    ASSERT_TRUE(wait_for_map());
    EXPECT_EQ(game.m_current_chapter_name, "chapter_0");
    EXPECT_EQ(journal(), (std::vector<std::string>{"vesk", "pellam"}));  // a new game's
    EXPECT_EQ(game.m_stored_journal_entries, journal());
    EXPECT_EQ(game.m_active_journal_entry, "pellam");
    EXPECT_TRUE(game.m_complete_levels.empty());
    EXPECT_EQ(game.m_level_screens["level_1"].size(), 2u);
    EXPECT_EQ(game.level_items_left("level_1"), 0u);

    game.return_to_main_menu();
    ASSERT_TRUE(wait_for(game.m_main_menu.get()));
    game.m_chapter_source.emplace();  // a story without chapters
    game.continue_game();
    world.run(1.0f);
    EXPECT_EQ(top(), game.m_main_menu);
    EXPECT_FALSE(game.m_loader_thread);
}

// A profile's saved chapter of the other chapter set is left as it is: nothing is loaded, so no
// save writes another chapter over it.
TEST_F(StoryFlowTest, ContinuingAChapterOfTheOtherChapterSetLeavesItsSavedTablesAlone) {
    GameScreen& game = *world.game;
    game.m_chapter_source = {};
    for (const bool developer : {true, false}) {
        SCOPED_TRACE(developer ? "a story chapter with the developer chapter on" : "the developer chapter, off");
        base_game::get_options_file("developer").get_bool_parameter("game.universal_chapter", false)->value = developer;
        game.m_current_chapter_name = developer ? "chapter_1" : "universal_chapter";
        game.m_complete_levels = {{"level_6", "painting_level_1"}};
        game.m_level_numbers = {{"level_7", 3}};
        game.continue_game();
        world.run(1.0f);
        EXPECT_EQ(top(), game.m_main_menu);
        EXPECT_FALSE(game.m_loader_thread);
        EXPECT_EQ(game.m_current_chapter_name, developer ? "chapter_1" : "universal_chapter");
        EXPECT_EQ(game.m_complete_levels, (std::vector<GameScreen::LevelKey>{{"level_6", "painting_level_1"}}));
        EXPECT_EQ(game.m_level_numbers, (std::map<std::string, uint32_t>{{"level_7", 3}}));
    }
}

// The tables name only classes of the game: a class missing from the factory stops the chapter's
// build with its name, rather than leaving a level that never opens.
TEST_F(StoryFlowTest, AChapterWhoseLevelClassIsMissingDoesNotBuild) {
    GameScreen& game = *world.game;
    game.m_level_classes = LevelFactory();
    const std::string first_class = chapter_level_rows().front().screens.front().class_name;
    try {
        game.build_chapter_0();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.what().find(first_class), std::string::npos) << e.what();
    }
    EXPECT_TRUE(game.m_level_screens.empty());
}

TEST_F(StoryFlowTest, APrerequisiteFinishedLeavesOneOccurrenceOfItPerList) {
    GameScreen& game = *world.game;
    game.m_level_links = {{"a", {"x", "y", "x"}}, {"b", {"y"}}, {"c", {}}};
    game.remove_prerequisite("x");
    EXPECT_EQ(game.m_level_links["a"], (std::vector<std::string>{"y", "x"}));
    game.remove_prerequisite("y");
    EXPECT_EQ(game.m_level_links["a"], std::vector<std::string>{"x"});
    EXPECT_TRUE(game.m_level_links["b"].empty());
}

}  // namespace
}  // namespace orv::ho_game
