// Free play and the developer chapter over the build's data: the free-play maps and their "more"
// button and the free-play level names.
#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ProfilesManager.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CompleteChapterScreen.h"
#include "orv/ho_game/CompleteDemoScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/LevelRecordScreen.h"
#include "orv/ho_game/MainMenuScreen.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/resource_manager/ResourceContextManager.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameWorld.h"
#include "ScreenInput.h"
#include "TestLevels.h"

namespace orv::ho_game {
namespace {

// Frames of 1/50 s outside loading steps: a bound far above any wait here.
constexpr int k_step_limit = 20000;

class FreePlayTest : public ::testing::Test {
protected:
    FreePlayTest() {
        world.use_options_folders();
        world.context.root()->set_size(1024, 768);
        world.scaled->parent()->set_size(1024, 768);
    }
    ~FreePlayTest() override { base_game::clear_options_files(); }

    // Runs frames until a loading step has handed over and the chapter map is fully shown.
    std::shared_ptr<ChapterScreen> run_until_map_shown() {
        std::shared_ptr<ChapterScreen> map;
        const bool shown = world.frames_until(
            [&] {
                map = test::top_screen<ChapterScreen>(world);
                return map && map->m_shown && !world.game->m_is_loading;
            },
            k_step_limit);
        return shown ? map : nullptr;
    }

    static std::vector<std::string> pins_of(const ChapterScreen& map) {
        std::vector<std::string> pins;
        for (const auto& [level, pin] : map.pending_pins())
            pins.push_back(level);
        std::sort(pins.begin(), pins.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        return pins;
    }

    static std::vector<std::string> levels_named(int first, int last) {
        std::vector<std::string> names;
        for (int level = first; level <= last; ++level)
            names.push_back("level" + std::to_string(level));
        return names;
    }

    // The first free-play map over test levels, shown.
    std::shared_ptr<ChapterScreen> start_freeplay() {
        world.game->m_level_classes = test::test_levels(true);
        auto menu = std::make_shared<MainMenuScreen>(&world.context, world.game.get());
        test::open(world, menu);
        world.game->start_freeplay();
        return run_until_map_shown();
    }

    // Enters a free-play level from its map and waits until it is shown.
    std::shared_ptr<test::TestLevel> enter(const std::string& level) {
        world.game->enter_level(level);
        return enter_shown();
    }
    // Waits until the level entered is shown; its time counts from 0.
    std::shared_ptr<test::TestLevel> enter_shown() {
        EXPECT_EQ(world.game->m_elapsed_time, 0.0f);
        std::shared_ptr<test::TestLevel> screen;
        const bool shown = world.frames_until(
            [&] {
                screen = test::top_screen<test::TestLevel>(world);
                return screen && screen->m_shown && !world.game->m_is_loading;
            },
            k_step_limit);
        return shown ? screen : nullptr;
    }

    // The record dialog over the map, once it has come: its time and whether it says "record".
    std::shared_ptr<LevelRecordScreen> record_dialog() {
        world.run(2.0f);
        return test::top_screen<LevelRecordScreen>(world);
    }
    static bool says_new_record(const LevelRecordScreen& dialog) {
        return dialog.controls()->find_control("record_text")->m_visible;
    }
    static std::wstring time_on(const LevelRecordScreen& dialog) {
        for (const auto& child : dialog.children())
            if (const auto label = std::dynamic_pointer_cast<user_interface::TrueTypeTextControl>(child))
                return label->m_text;
        return L"no label";
    }

    bool group_closed(const std::string& name) {
        const auto groups = world.resources.manager().closed_groups();
        return std::any_of(groups.begin(), groups.end(), [&](const auto& group) { return group.name == name; });
    }

    test::GameWorld world;
    test::GameFonts fonts;
};

TEST_F(FreePlayTest, TheBonusLoadsTheFirstMapAndMoreGoesBetweenTheTwo) {
    auto menu = std::make_shared<MainMenuScreen>(&world.context, world.game.get());
    world.game->m_main_menu = menu;
    menu->set_bonus_visible(true);
    test::open(world, menu);
    world.resources.device->clear_log();
    menu->layers()->find_control("bonus -n")->m_click_callback();

    auto map = run_until_map_shown();
    ASSERT_TRUE(map);
    EXPECT_EQ(map, world.game->m_chapter_screen);
    EXPECT_EQ(map->m_name, "freeplay_chapter_0");
    EXPECT_TRUE(world.game->m_is_freeplay_mode);
    EXPECT_EQ(pins_of(*map), levels_named(1, 11));
    EXPECT_TRUE(group_closed("freeplay_chapter_0"));
    // The free-play loaders leave the device's loading frame open.
    const auto calls = world.resources.device->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "begin_loading(loading)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "end_loading()"), 0);

    for (const auto& [name, levels] : {std::pair{"freeplay_chapter_1", levels_named(12, 22)},
                                       std::pair{"freeplay_chapter_0", levels_named(1, 11)}}) {
        SCOPED_TRACE(name);
        const std::weak_ptr<ChapterScreen> old_map = map;
        map->layers()->find_control("more -n")->m_click_callback();
        EXPECT_FALSE(world.game->m_chapter_screen);  // dropped before the loader builds the other
        map.reset();
        map = run_until_map_shown();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->m_name, name);
        EXPECT_EQ(pins_of(*map), levels);
        EXPECT_TRUE(old_map.expired());
        EXPECT_TRUE(world.game->m_is_freeplay_mode);
    }
}

TEST_F(FreePlayTest, AnyMapButTheSecondLeadsToTheSecond) {
    world.game->m_chapter_screen = std::make_shared<ChapterScreen>(&world.context, world.game.get(), "chapter_0");
    test::open(world, world.game->m_chapter_screen);
    world.game->switch_freeplay_chapter();
    const auto map = run_until_map_shown();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->m_name, "freeplay_chapter_1");
}

TEST_F(FreePlayTest, OnlyTheTwentyTwoFreePlayNamesMakeLevels) {
    world.game->m_level_classes = LevelFactory();
    for (const char* name : {"level_1", "level23", "level0", "", "Level1"}) {
        SCOPED_TRACE(name);
        try {
            world.game->freeplay_level_by_name(name);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.format().template_text, "UNRECHABLE POINT REACHED AT {0}({1}) : {2}");
            EXPECT_EQ(e.format().arguments[0].text, "GameScreen");
            EXPECT_EQ(e.format().arguments[1].number, 1148);
            EXPECT_EQ(e.format().arguments[2].text, "SharedPtr<SimpleGameLevelScreen> GameScreen::freeplay_level_by_name");
        }
    }
    // A free-play name whose class the game lacks says which class.
    try {
        world.game->freeplay_level_by_name("level5");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.what().find("DNA4LevelScreen"), std::string::npos) << e.what();
    }
}

// The time to beat is the best time, else the level's option in minutes (5 when absent); only a
// strictly lower time is a new record. The level's end works it out and saves it; the finish after
// its dialog shows that result, not one taken again with the clock moved on.
TEST_F(FreePlayTest, ANewRecordIsATimeStrictlyBelowTheBestOrTheTarget) {
    struct Case {
        const char* what;
        float option;     // minutes of "levels_record.level5"
        float best;       // stored best time; 0: none
        float elapsed;
        bool new_record;
    };
    const Case cases[] = {
        {"default target, below", 5.0f, 0.0f, 299.9f, true},
        {"default target, equal", 5.0f, 0.0f, 300.0f, false},
        {"option of 2 minutes, below", 2.0f, 0.0f, 119.9f, true},
        {"option of 2 minutes, equal", 2.0f, 0.0f, 120.0f, false},
        {"best time beats the option", 2.0f, 100.0f, 110.0f, false},
        {"best time beaten", 2.0f, 100.0f, 90.0f, true},
    };
    world.game->m_is_freeplay_mode = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScreen& game = *world.game;
        base_game::get_options_file("game").get_float_parameter("levels_record.level5", 5.0f)->value = c.option;
        game.m_level_timings.clear();
        if (c.best > 0.0f)
            game.m_level_timings["level5"] = c.best;
        game.m_chapter_screen = std::make_shared<ChapterScreen>(&world.context, &game, "freeplay_chapter_0");
        test::open(world, game.m_chapter_screen);
        test::open(world, std::make_shared<base_game::BaseScreenControl>(&world.context, "level"));
        std::filesystem::remove(world.user + "default.pm");

        game.m_elapsed_time = c.elapsed;
        game.complete_level_screen("level5", "dna_level_3");
        EXPECT_TRUE(world.saved());
        game.m_elapsed_time += 30.0f;  // under the level's dialog
        game.finish_level("level5");
        const auto dialog = record_dialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(says_new_record(*dialog), c.new_record);
        EXPECT_EQ(time_on(*dialog), LevelRecordScreen::time_text(c.elapsed));
        const float best = c.new_record ? c.elapsed : c.best;
        if (best > 0.0f)
            EXPECT_EQ(game.m_level_timings.at("level5"), best);
        else
            EXPECT_FALSE(game.m_level_timings.count("level5"));
    }
}

TEST_F(FreePlayTest, TheMapButtonRecordsNothingAndTheNextEntryBuildsANewScreen) {
    const auto map = start_freeplay();
    ASSERT_TRUE(map);
    map->on_level_pin_click("level5");
    auto level = enter_shown();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->class_name, "DNA4LevelScreen");
    EXPECT_FALSE(level->built_from);
    const GameScreen::LevelKey key("level5", "dna_level_3");
    world.run(1.0f);
    EXPECT_GT(world.game->m_elapsed_time, 0.0f);

    level->map_button->m_click_callback();
    ASSERT_EQ(run_until_map_shown(), map);
    world.run(1.0f);
    EXPECT_EQ(test::top_screen<ChapterScreen>(world), map);  // no record dialog
    EXPECT_TRUE(world.game->m_level_timings.empty());
    EXPECT_FALSE(world.game->m_current_level);
    // Both groups are gone from the caches: the construction's and the scene's.
    EXPECT_TRUE(level->constructed_with.expired());
    EXPECT_TRUE(level->scene_with.expired());

    // Given up, the level keeps no state: the next entry is a fresh board.
    EXPECT_FALSE(world.game->m_progress_levels.count(key));
    const std::weak_ptr<test::TestLevel> first = level;
    level.reset();
    level = enter("level5");
    ASSERT_TRUE(level);
    EXPECT_NE(level, first.lock());
    EXPECT_FALSE(level->built_from);
}

// A finished level is no longer the current one and keeps no state: a window close on the map
// stores nothing, so its next entry does not start finished.
TEST_F(FreePlayTest, AFinishedLevelLeavesNothingForACloseToStore) {
    ASSERT_TRUE(start_freeplay());
    const auto level = enter("level16");
    ASSERT_TRUE(level);
    const GameScreen::LevelKey key("level16", "differences_level_0");

    // Played to its end: the level's own dialog, then the player's click on it.
    level->complete_level();
    world.run(2.0f);
    ASSERT_TRUE(test::top_screen<CompleteLevelScreen>(world));
    test::click(world, 512, 384);
    const auto dialog = record_dialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(says_new_record(*dialog));
    EXPECT_TRUE(world.game->m_level_timings.count("level16"));

    world.game->on_window_close();
    EXPECT_EQ(world.quits, 1);
    EXPECT_FALSE(world.game->m_progress_levels.count(key));
    EXPECT_FALSE(world.game->m_level_numbers.count("level16"));
}

// A new best time is saved as the level ends: a close on the level's dialog, before the map has
// shown it, leaves it in the saved profile, and the finished board is not kept.
TEST_F(FreePlayTest, ABestTimeSurvivesACloseOnTheLevelsDialog) {
    ASSERT_TRUE(start_freeplay());
    const auto level = enter("level16");
    ASSERT_TRUE(level);
    world.run(3.0f);
    level->complete_level();
    world.run(2.0f);
    ASSERT_TRUE(test::top_screen<CompleteLevelScreen>(world));
    const float time = world.game->m_elapsed_time;
    ASSERT_GE(time, 3.0f);

    world.game->on_window_close();
    EXPECT_EQ(world.quits, 1);
    base_game::profiles_manager_provider()->profiles_manager()->select_profile(0);  // reads the saved game
    ASSERT_TRUE(world.game->m_level_timings.count("level16"));
    EXPECT_EQ(world.game->m_level_timings.at("level16"), time);
    EXPECT_FALSE(world.game->m_progress_levels.count({"level16", "differences_level_0"}));
    EXPECT_FALSE(world.game->m_level_numbers.count("level16"));
}

// A profile of a build that kept free-play boards may still hold one: the entry drops it and plays
// a fresh board.
TEST_F(FreePlayTest, ABoardAnOlderProfileKeptIsDroppedOnEntry) {
    const GameScreen::LevelKey key("level16", "differences_level_0");
    auto board = std::make_shared<base_game::Parameter>("differences_level_0");
    board->parameters().push_back(std::make_shared<base_game::Parameter>("found", int32_t{5}));
    world.game->m_progress_levels[key] = board;
    world.game->m_level_numbers["level16"] = 2;
    world.game->save_game();
    base_game::profiles_manager_provider()->profiles_manager()->select_profile(0);  // reads the saved game
    ASSERT_TRUE(world.game->m_progress_levels.count(key));
    world.game->m_elapsed_time = 40.0f;

    ASSERT_TRUE(start_freeplay());
    const auto level = enter("level16");  // the clock counted from 0
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->built_from);
    ASSERT_TRUE(world.game->m_progress_levels.count(key));
    EXPECT_FALSE(world.game->m_progress_levels.at(key)->find_child("found"));
}

// A close in the middle of a level keeps no board for later, and no later entry starts from the
// board of an earlier one: each is a whole play, and its time the time of that play.
TEST_F(FreePlayTest, EveryEntryPlaysAFreshBoardWhateverCameBefore) {
    ASSERT_TRUE(start_freeplay());
    const GameScreen::LevelKey key("level16", "differences_level_0");
    auto level = enter("level16");
    ASSERT_TRUE(level);
    world.run(1.0f);
    // Quit mid-play: the tables as the close saves them are what the next run reads.
    world.game->on_window_close();
    EXPECT_EQ(world.quits, 1);
    EXPECT_FALSE(world.game->m_progress_levels.count(key));

    // Entered again and played for 3 s to its end.
    level = enter("level16");
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->built_from);
    world.run(3.0f);
    level->complete_level();
    world.run(2.0f);
    ASSERT_TRUE(test::top_screen<CompleteLevelScreen>(world));
    test::click(world, 512, 384);
    ASSERT_TRUE(record_dialog());
    EXPECT_GE(world.game->m_level_timings.at("level16"), 3.0f);
    test::click(world, 512, 384);
    ASSERT_TRUE(run_until_map_shown());

    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        const std::weak_ptr<test::TestLevel> before = level;
        level = enter("level16");
        ASSERT_TRUE(level);
        EXPECT_NE(level, before.lock());
        EXPECT_FALSE(level->built_from);
        level->map_button->m_click_callback();
        ASSERT_TRUE(run_until_map_shown());
    }
    EXPECT_GE(world.game->m_level_timings.at("level16"), 3.0f);
}

TEST_F(FreePlayTest, ContinuingOrANewGameEndsFreePlay) {
    const std::pair<const char*, void (*)(GameScreen&)> ways[] = {
        {"continue", [](GameScreen& game) { game.continue_game(); }},
        {"new game", [](GameScreen& game) { game.start_new_game(true); }},
    };
    for (const auto& [what, way] : ways) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(start_freeplay());
        GameScreen& game = *world.game;
        game.return_to_main_menu();
        world.run(2.0f);
        game.m_chapter_source.emplace();
        game.m_chapter_source->chapters.emplace_back(boost::function<void()>(), "chapter_0", 600.0f);
        game.m_current_chapter_name = "chapter_0";
        way(game);
        EXPECT_FALSE(game.m_is_freeplay_mode);
        const auto map = run_until_map_shown();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->m_name, "chapter_0");
        EXPECT_FALSE(map->is_freeplay());
        game.return_to_main_menu();
        world.run(2.0f);
    }
}

// The developer option replaces the story with one map where every level is open at once, on a
// clock of two hours (none in the relaxed game).
TEST_F(FreePlayTest, TheDeveloperChapterOpensEveryLevelAtOnce) {
    test::write_file(world.user + "developer.dat", "game.universal_chapter=true\n");
    world.game->m_level_classes = test::test_levels();
    for (const bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed ? "relaxed" : "timed");
        auto menu = std::make_shared<MainMenuScreen>(&world.context, world.game.get());
        world.game->m_main_menu = menu;
        test::open(world, menu);
        world.game->start_new_game(relaxed);
        const auto map = run_until_map_shown();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->m_name, "universal_chapter");
        EXPECT_EQ(map->pending_pins().size(), 37u);
        for (const auto& [level, pin] : map->pending_pins())
            EXPECT_TRUE(pin->m_enabled) << level;
        EXPECT_TRUE(world.game->m_level_links.empty());
        if (relaxed)
            EXPECT_EQ(world.game->m_timer, 0.0f);
        else
            EXPECT_NEAR(world.game->m_timer, 7200.0f, 60.0f);  // the clock has run since the map came
        world.game->return_to_main_menu();
        world.run(2.0f);
    }
}

}  // namespace
}  // namespace orv::ho_game
