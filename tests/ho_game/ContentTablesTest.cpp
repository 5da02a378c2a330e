// The content tables and the chapter list: the rows the saved games and option keys depend on,
// the chapter clocks read from the options, and the developer chapter that replaces the story.
#include "orv/ho_game/ContentTables.h"

#include "orv/base_game/BaseOptionsParameter.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameWorld.h"
#include "ScreenInput.h"
#include "TestLevels.h"

namespace orv::ho_game {
namespace {

// Keeps the table's own order, so an id's position in the result is its place within the chapter;
// the test below derives slots and level numbers from that. A chapter name the table lacks gives
// an empty list.
std::vector<std::string> level_ids_of(const std::string& chapter) {
    std::vector<std::string> ids;
    for (const ChapterLevelRow& row : chapter_level_rows())
        if (row.chapter == chapter)
            ids.push_back(row.level_id);
    return ids;
}

TEST(ContentTablesTest, StoryLevelsHaveSlotsInOrderAndLinksBackWithinTheirChapter) {
    std::vector<std::string> chapters;
    for (const ChapterRow& row : chapter_rows())
        chapters.push_back(row.name);
    // The order counts here as well as the names, because the index of a chapter enters the level
    // numbers worked out below.
    EXPECT_EQ(chapters, (std::vector<std::string>{"chapter_0", "chapter_1", "chapter_2", "chapter_3", "chapter_4"}));

    std::set<std::string> open_at_start;
    std::set<std::pair<std::string, std::string>> keys;  // (level id, level name): unique in the story
    std::size_t screens = 0;
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        SCOPED_TRACE(chapters[c]);
        const std::vector<std::string> ids = level_ids_of(chapters[c]);
        // Fatal, because the numbering below takes five levels a chapter for granted.
        ASSERT_EQ(ids.size(), 5u);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // The result needs no check against the end, since the id was just read from the same
            // table. If two rows shared an id, the first would be looked at twice and the number
            // expected for the second place would not match.
            const ChapterLevelRow& row = *std::find_if(chapter_level_rows().begin(), chapter_level_rows().end(),
                                                       [&](const ChapterLevelRow& r) { return r.level_id == ids[i]; });
            // Level numbers run on through the chapters while slots start again at 1: the second
            // level of the third chapter (c = 2, i = 1) must be "level_12", as 2 * 5 + 1 + 1 = 12,
            // in slot "2".
            EXPECT_EQ(row.level_id, "level_" + std::to_string(c * 5 + i + 1));
            EXPECT_EQ(row.slot, std::to_string(i + 1));
            // The prerequisite must stand earlier in the same chapter. An id from another chapter
            // is not found and yields position 5, which is not below any i from 0 to 4; a level
            // that waits for itself or for a later one fails in the same way.
            for (const std::string& prerequisite : row.prerequisites)
                EXPECT_LT(std::find(ids.begin(), ids.end(), prerequisite) - ids.begin(), static_cast<long>(i))
                    << row.level_id << " waits for " << prerequisite;
            if (row.prerequisites.empty())
                open_at_start.insert(row.level_id);
            // `insert` reports false for a pair that is already there, so the same level name may
            // return under another level but not twice under one.
            for (const LevelScreenRow& screen : row.screens)
                EXPECT_TRUE(keys.insert({row.level_id, screen.level_name}).second) << row.level_id;
            screens += row.screens.size();
        }
    }
    EXPECT_EQ(screens, 36u);
    // Each chapter needs at least one level without prerequisites, or nothing in it could be
    // opened first. The third chapter has two of them, level_11 and level_12.
    EXPECT_EQ(open_at_start,
              (std::set<std::string>{"level_1", "level_6", "level_11", "level_12", "level_16", "level_21"}));
    // Taken by position in the whole table, so this also relies on the first chapter's rows
    // standing at its head.
    const auto& level_4 = chapter_level_rows()[3];
    EXPECT_EQ(level_4.prerequisites, (std::vector<std::string>{"level_2", "level_3"}));
    EXPECT_EQ(chapter_level_rows()[0].screens.front().class_name, "TerminalHOLevelScreen");
}

// A class always passes the same level name, and the same skip time except the DNA classes,
// which skip at once in free play; every class of the story is in the developer chapter.
TEST(ContentTablesTest, EveryClassKeepsOneLevelNameAndSkipTimeAcrossTheTables) {
    // `emplace` keeps the first row of a class and drops later ones. The test above counts 36
    // screens in the story, so 36 entries here mean that no class is used twice.
    std::map<std::string, LevelScreenRow> story;
    for (const ChapterLevelRow& row : chapter_level_rows())
        for (const LevelScreenRow& screen : row.screens)
            story.emplace(screen.class_name, screen);
    EXPECT_EQ(story.size(), 36u);

    std::set<std::string> developer;
    for (const UniversalLevelRow& row : universal_level_rows()) {
        SCOPED_TRACE(row.level_id);
        EXPECT_TRUE(developer.insert(row.screen.class_name).second);
        // A class the story does not use has nothing to be compared with and passes.
        if (const auto found = story.find(row.screen.class_name); found != story.end()) {
            EXPECT_EQ(row.screen.level_name, found->second.level_name);
            EXPECT_EQ(row.screen.skip_time, found->second.skip_time);
        }
    }
    // Together with the loop below this leaves room for exactly one class from outside the story:
    // 37 different classes, of which 36 are the story's.
    EXPECT_EQ(universal_level_rows().size(), 37u);
    for (const auto& [name, screen] : story)
        EXPECT_TRUE(developer.count(name)) << name;
    EXPECT_TRUE(developer.count("CastlePhotosLevelScreen"));

    // Fatal, because the split between the two maps and the direct index 4 further down depend on
    // the size.
    ASSERT_EQ(freeplay_level_rows().size(), 22u);
    for (std::size_t i = 0; i < freeplay_level_rows().size(); ++i) {
        const FreeplayLevelRow& row = freeplay_level_rows()[i];
        SCOPED_TRACE(row.name);
        // Written without an underscore, so "level5" of free play cannot be mistaken for "level_5"
        // of the story.
        EXPECT_EQ(row.name, "level" + std::to_string(i + 1));
        // Eleven levels a map: indices 0 to 10 are level1 to level11, and indices 11 to 21 are
        // level12 to level22.
        EXPECT_EQ(row.map, i < 11 ? "freeplay_chapter_0" : "freeplay_chapter_1");
        EXPECT_EQ(row.screen.skip_time, 0.0f);
        if (const auto found = story.find(row.screen.class_name); found != story.end()) {
            EXPECT_EQ(row.screen.level_name, found->second.level_name);
        }
    }
    // Index 4 is the row named "level5". Its class is in neither the story nor the developer
    // chapter, so the comparison with the story passes over it.
    EXPECT_EQ(freeplay_level_rows()[4].screen.class_name, "DNA4LevelScreen");
    EXPECT_FALSE(developer.count("DNA4LevelScreen"));
}

TEST(ContentTablesTest, CutscenesAreFiledOncePerPlaceAndKey) {
    // Grouped by place first, because one level may have a cutscene both on opening and after it;
    // only a repeat within one place is an error.
    std::map<ScenarioPlace, std::map<std::string, ScenarioDesc>> filed;
    for (const ScenarioRow& row : scenario_rows())
        EXPECT_TRUE(filed[row.place].emplace(row.key, row.scenario).second) << row.key;
    // `operator[]` makes an empty map for a place without rows, so a missing place shows up as a
    // size of 0 and not as an exception.
    EXPECT_EQ(filed[ScenarioPlace::chapter_intro].size(), 4u);
    EXPECT_FALSE(filed[ScenarioPlace::chapter_intro].count("chapter_4"));
    EXPECT_EQ(filed[ScenarioPlace::after_level].size(), 17u);
    // With the size of 3 checked after the loop, these are all the levels that have an opening
    // cutscene, and each must have one for its end too.
    for (const char* level : {"level_9", "level_13", "level_19"}) {
        EXPECT_TRUE(filed[ScenarioPlace::on_opening].count(level)) << level;
        EXPECT_TRUE(filed[ScenarioPlace::after_level].count(level)) << level;
    }
    EXPECT_EQ(filed[ScenarioPlace::on_opening].size(), 3u);
    // The one cutscene of two scenes, which always waits.
    const ScenarioDesc& england = filed[ScenarioPlace::after_level].at("level_10");
    EXPECT_EQ(england.animation, "cutscene10_en");
    EXPECT_EQ(england.second_layer, "cutscene10_1");
    EXPECT_TRUE(england.wait_for_continue);
    // Everywhere else one name serves both the animation and its layer; level_10 was checked field
    // by field above.
    for (const auto& [key, scenario] : filed[ScenarioPlace::after_level])
        if (key != "level_10") {
            EXPECT_EQ(scenario.animation, scenario.layer) << key;
        }
}

// Option files are shared through free functions and not held by the world, so they are cleared
// after each test, or one test's timers would reach the next. The destructor's body runs before
// `world` is destroyed.
class InitChaptersTest : public ::testing::Test {
protected:
    InitChaptersTest() { world.use_options_folders(); }
    ~InitChaptersTest() override { base_game::clear_options_files(); }

    // Reduces the list to names and seconds in list order, so that one comparison covers count,
    // order and limits. Builders are left out and checked on their own.
    std::vector<std::pair<std::string, float>> chapters() const {
        std::vector<std::pair<std::string, float>> list;
        for (const ChapterDesc& chapter : world.game->m_chapters)
            list.emplace_back(chapter.name, chapter.time_limit);
        return list;
    }

    test::GameWorld world;
};

TEST_F(InitChaptersTest, WithoutOptionsEveryChapterGetsHalfAnHourAndTheKeysAreMade) {
    // An entry already in the list shows whether it is replaced or added to: with adding there
    // would be six chapters, "left over" first.
    world.game->m_chapters = {ChapterDesc({}, "left over", 1.0f)};
    world.game->init_chapters();
    EXPECT_EQ(chapters(), (std::vector<std::pair<std::string, float>>{
                              {"chapter_0", 1800.0f}, {"chapter_1", 1800.0f}, {"chapter_2", 1800.0f},
                              {"chapter_3", 1800.0f}, {"chapter_4", 1800.0f}}));
    // Only the layer names are kept, which is enough to tell the intros apart; chapter_4 has none,
    // as in the table.
    std::map<std::string, std::string> intros;
    for (const auto& [chapter, scenario] : world.game->m_chapter_scenarios)
        intros[chapter] = scenario.layer;
    EXPECT_EQ(intros, (std::map<std::string, std::string>{
                          {"chapter_0", "cutscene1"}, {"chapter_1", "cutscene6"}, {"chapter_2", "cutscene11"},
                          {"chapter_3", "cutscene15"}}));
    for (const ChapterDesc& chapter : world.game->m_chapters)
        EXPECT_TRUE(chapter.builder) << chapter.name;

    // This test asks for no timer option itself, so timer keys in the saved file can only have
    // been made by `init_chapters`, with its default of 30 minutes.
    base_game::save_options_files();
    const std::string saved = test::read_file(world.user + "game.dat");
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(saved.find("game.chapter_" + std::to_string(i) + "_timer=30"), std::string::npos) << saved;
}

TEST_F(InitChaptersTest, TimerOptionsAreMinutesTakenAsTheyStand) {
    base_game::OptionsFile& game = base_game::get_options_file("game");
    // Asking for a parameter creates it if it is absent, and the value set here is what
    // `init_chapters` then finds, so these lines must come before that call. The timer of
    // chapter_3 is not touched and shows the default beside the others.
    game.get_float_parameter("game.chapter_0_timer", 30.0f)->value = 0.5f;
    game.get_float_parameter("game.chapter_1_timer", 30.0f)->value = 0.0f;
    game.get_float_parameter("game.chapter_2_timer", 30.0f)->value = -2.0f;
    game.get_float_parameter("game.chapter_4_timer", 30.0f)->value = 600.0f;
    world.game->init_chapters();
    // Minutes times 60 with no lower or upper bound: 0.5 gives 30, 0 stays 0, -2 gives -120 and
    // 600 gives 36000. These floats are exact, so plain equality holds.
    EXPECT_EQ(chapters(), (std::vector<std::pair<std::string, float>>{
                              {"chapter_0", 30.0f}, {"chapter_1", 0.0f}, {"chapter_2", -120.0f},
                              {"chapter_3", 1800.0f}, {"chapter_4", 36000.0f}}));
}

TEST_F(InitChaptersTest, TheDeveloperOptionLeavesOnlyTheDeveloperChapterWithoutIntros) {
    // The option comes from a file here, so the file has to be in place before `init_chapters`
    // asks for it.
    test::write_file(world.user + "developer.dat", "game.universal_chapter=true\n");
    world.game->m_chapter_scenarios["chapter_0"] = ScenarioDesc();  // the developer list replaces everything
    world.game->init_chapters();
    // 7200 seconds are two hours, not the half hour that the story chapters get by default.
    EXPECT_EQ(chapters(), (std::vector<std::pair<std::string, float>>{{"universal_chapter", 7200.0f}}));
    EXPECT_TRUE(world.game->m_chapter_scenarios.empty());
    EXPECT_TRUE(world.game->m_chapters.front().builder);
}

// The builders over test levels, each run on the first chapter's map (its pin layout serves
// every chapter's five slots).
class ChapterBuildersTest : public ::testing::Test {
protected:
    ChapterBuildersTest() {
        world.use_options_folders();
        // Has to be set before a builder runs, since the builders create their screens through it.
        // It is also what lets the last test cast a built screen to `TestLevel`.
        world.game->m_level_classes = test::test_levels();
    }
    ~ChapterBuildersTest() override { base_game::clear_options_files(); }

    // The map is replaced before the builder runs because the builder leaves its pins there; a map
    // used before would still hold the earlier ones. The cutscene maps are left to the caller, who
    // empties them when several builders run in one world.
    void build(void (GameScreen::*builder)()) {
        GameScreen& game = *world.game;
        game.clear_chapter_progress();
        game.m_chapter_screen = std::make_shared<ChapterScreen>(&world.context, &game, "chapter_0");
        (game.*builder)();
    }

    // Lists the level names under each level id in play order and checks on the way that every
    // screen carries the id it is filed under. A level registered without screens would be missing
    // from the result.
    std::map<std::string, std::vector<std::string>> screens() const {
        std::map<std::string, std::vector<std::string>> names;
        for (const auto& [level, list] : world.game->m_level_screens)
            for (const auto& screen : list) {
                EXPECT_EQ(screen->m_name, level);
                names[level].push_back(screen->level_name);
            }
        return names;
    }

    static std::set<std::string> keys_of(const std::map<std::string, ScenarioDesc>& scenarios) {
        std::set<std::string> keys;
        for (const auto& [key, scenario] : scenarios)
            keys.insert(key);
        return keys;
    }

    test::GameWorld world;
    test::GameFonts fonts;
};

TEST_F(ChapterBuildersTest, TheFirstChapterRegistersItsScreensInPlayOrderThenLinksThenRecords) {
    build(&GameScreen::build_chapter_0);
    GameScreen& game = *world.game;
    EXPECT_EQ(screens(), (std::map<std::string, std::vector<std::string>>{
                             {"level_1", {"ho_level_0", "puzzle_level_0"}},
                             {"level_2", {"la_1_ho_level", "round_level_0"}},
                             {"level_3", {"differences_level_2"}},
                             {"level_4", {"ho_level_1", "statue_level_0"}},
                             {"level_5", {"dna_level_1"}}}));
    // A level that waits for nothing still gets an entry, with an empty list, and level_4 needs
    // both level_2 and level_3.
    EXPECT_EQ(game.m_level_links, (std::map<std::string, std::vector<std::string>>{{"level_1", {}},
                                                                                    {"level_2", {"level_1"}},
                                                                                    {"level_3", {"level_1"}},
                                                                                    {"level_4", {"level_2", "level_3"}},
                                                                                    {"level_5", {"level_4"}}}));
    // One pin a level, closed until the chapter opens it.
    ASSERT_EQ(game.m_chapter_screen->pending_pins().size(), 5u);
    for (const auto& [level, pin] : game.m_chapter_screen->pending_pins())
        EXPECT_FALSE(pin->m_enabled) << level;
    // level_3 is the only level here without a cutscene after it.
    EXPECT_EQ(keys_of(game.m_after_level_scenarios), (std::set<std::string>{"level_1", "level_2", "level_4", "level_5"}));
    EXPECT_TRUE(game.m_opening_scenarios.empty());
    EXPECT_EQ(game.m_level_screens.at("level_5").front()->skip_time, 60.0f);
}

TEST_F(ChapterBuildersTest, EveryChapterFilesItsOwnRecordsInBothMaps) {
    // Each builder is paired with the levels that must have an opening cutscene once it has run.
    const std::pair<void (GameScreen::*)(), std::set<std::string>> chapters[] = {
        {&GameScreen::build_chapter_0, {}},           {&GameScreen::build_chapter_1, {"level_9"}},
        {&GameScreen::build_chapter_2, {"level_13"}}, {&GameScreen::build_chapter_3, {"level_19"}},
        {&GameScreen::build_chapter_4, {}},
    };
    std::size_t screen_count = 0;
    for (const auto& [builder, opening] : chapters) {
        GameScreen& game = *world.game;
        // One world serves all five rounds, so without this the keys of earlier chapters would be
        // counted as this builder's own.
        game.m_opening_scenarios.clear();
        game.m_after_level_scenarios.clear();
        build(builder);
        // Comes after the build because the trace names the round by its first level id, which
        // does not exist earlier.
        SCOPED_TRACE(game.m_level_screens.begin()->first);
        EXPECT_EQ(game.m_level_screens.size(), 5u);
        for (const auto& [level, list] : game.m_level_screens)
            screen_count += list.size();
        EXPECT_EQ(keys_of(game.m_opening_scenarios), opening);
        for (const std::string& level : opening)
            EXPECT_TRUE(game.m_after_level_scenarios.count(level)) << level;
        // A cutscene filed under a level of another chapter would be caught here.
        for (const auto& [level, scenario] : game.m_after_level_scenarios)
            EXPECT_TRUE(game.m_level_screens.count(level)) << level;
    }
    // The builders must register as many screens as the story table lists.
    EXPECT_EQ(screen_count, 36u);
}

TEST_F(ChapterBuildersTest, TheDeveloperChapterRegistersEveryClassWithoutLinksOrRecords) {
    GameScreen& game = *world.game;
    game.clear_chapter_progress();
    // `build` is not used because it always takes the map of chapter_0, whose layout has five
    // slots, while this chapter places 37 pins.
    game.m_chapter_screen = std::make_shared<ChapterScreen>(&world.context, &game, "universal_chapter");
    game.build_universal_chapter();
    ASSERT_EQ(game.m_level_screens.size(), 37u);
    EXPECT_EQ(game.m_level_links.size(), 37u);
    for (const auto& [level, links] : game.m_level_links)
        EXPECT_TRUE(links.empty()) << level;
    EXPECT_EQ(game.m_chapter_screen->pending_pins().size(), 37u);
    EXPECT_TRUE(game.m_after_level_scenarios.empty());
    EXPECT_TRUE(game.m_opening_scenarios.empty());
    const auto& dna = game.m_level_screens.at("dna_3_level");
    ASSERT_EQ(dna.size(), 1u);
    // The cast is unchecked and relies on the fixture's level classes; the test level remembers
    // which class was asked for.
    EXPECT_EQ(std::static_pointer_cast<test::TestLevel>(dna.front())->class_name, "DNA3LevelScreen");
}

}  // namespace
}  // namespace orv::ho_game
