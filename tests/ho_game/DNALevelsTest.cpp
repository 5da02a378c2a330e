// The four DNA levels: their stage scripts, the help of the first, their places in the content
// tables, and each played to its end by clicks.
#include "orv/base_game/YesNoDialogScreen.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/DNA1LevelScreen.h"
#include "orv/ho_game/DNA2LevelScreen.h"
#include "orv/ho_game/DNA3LevelScreen.h"
#include "orv/ho_game/DNA4LevelScreen.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/LevelRecordScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DNABoard.h"
#include "LevelRig.h"
#include "support/MiniGameMoves.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;

// What one level must produce. A photo's key is the number of entries listed when a target is
// completed, with that target still counted: DNA1 has six entries, so key 5 belongs to the second
// target finished and key 1 to the last.
struct Script {
    const char* class_name;
    const char* level_name;
    std::vector<std::string> entries;
    std::map<int32_t, std::string> photos;
};

// Built once and kept, so references into the list stay valid between calls. DNA4 has the level
// name of DNA3 but a script of its own, without photos.
const std::vector<Script>& scripts() {
    static const std::vector<Script> all = {
        {"DNA1LevelScreen",
         "dna_level_1",
         {"cell_a/6/1", "cell_b/6/2", "cell_c/6/1", "cell_c/7/1", "cell_d/6/1", "cell_d/7/1"},
         {{5, "stage1"}, {3, "stage2"}, {1, "stage3_1"}}},
        {"DNA2LevelScreen",
         "dna_level_2",
         {"cell_a/6/1", "cell_b/6/2", "cell_c/6/1", "cell_c/7/1", "cell_d/7/1", "cell_a/8/1", "cell_b/8/2"},
         {{6, "stage1"}, {3, "stage2"}, {1, "stage3_2"}}},
        {"DNA3LevelScreen",
         "dna_level_3",
         {"cell_a/7/2", "cell_b/6/3", "cell_c/7/1", "cell_c/8/2", "cell_d/6/1", "cell_d/7/1", "cell_d/8/2",
          "cell_a/9/1"},
         {{5, "stage1"}, {3, "stage2"}, {1, "stage3_3"}}},
        {"DNA4LevelScreen",
         "dna_level_3",
         {"cell_a/7/4", "cell_b/6/3", "cell_c/7/1", "cell_c/8/2", "cell_d/6/3", "cell_d/7/2", "cell_d/8/3",
          "cell_a/9/2", "cell_b/10/2", "cell_d/11/1", "cell_c/12/1", "cell_a/16/1"},
         {}},
    };
    return all;
}

// Goes through the game's own factory by class name, as the tables do. The cast gives null when
// the class is not a DNA board, so callers check the result before using it.
std::shared_ptr<BaseDNALevelScreen> construct(LevelRig& rig, const std::string& class_name,
                                              const std::string& id) {
    return std::dynamic_pointer_cast<BaseDNALevelScreen>(
        LevelFactory::game_levels().construct(class_name, &rig.world.context, id, rig.world.game.get()));
}

TEST(DNALevelsTest, EachScriptListsItsTargetsAndPhotos) {
    for (const Script& script : scripts()) {
        SCOPED_TRACE(script.class_name);
        LevelRig rig;
        rig.world.game->m_need_help_promt = false;
        rig.world.game->m_need_help_screen = false;
        // A fixed seed gives the same deal in every run.
        std::srand(21);
        const auto level = construct(rig, script.class_name, "level_dna");
        ASSERT_TRUE(level);
        EXPECT_EQ(level->level_name, script.level_name);
        // Null means no saved state, so the board is dealt fresh from the script.
        level->build_scene(nullptr);
        EXPECT_EQ(test::dna_entries(*level), script.entries);
        EXPECT_EQ(level->photos, script.photos);
        const auto& entries = level->items_panel->entries;
        // Compares every pair once. The panel refuses a second entry of the same kind and length,
        // so entries such as cell_c/6 and cell_c/7 must differ in length.
        for (size_t i = 0; i < entries.size(); ++i)
            for (size_t j = i + 1; j < entries.size(); ++j)
                EXPECT_FALSE(entries[i]->is_same_item(*entries[j])) << i << " " << j;
        // The rest wait outside the window: one of the six in DNA1 and seven of the twelve in
        // DNA4.
        size_t shown = 0;
        for (const auto& entry : entries)
            shown += entry->m_visible ? 1 : 0;
        EXPECT_EQ(shown, 5u) << "the help panel takes three rows";
    }
}

TEST(DNALevelsTest, TheFactoryBuildsEachBoardAsTheTablesSay) {
    struct Row {
        const char* class_name;
        const char* level_name;
        float skip_time;
    };
    // Rows point into the strings of the tables and do not copy them, so they depend on the tables
    // staying in place.
    std::vector<Row> rows;
    for (const auto& level : chapter_level_rows())
        for (const auto& screen : level.screens)
            if (screen.class_name.rfind("DNA", 0) == 0)
                rows.push_back({screen.class_name.c_str(), screen.level_name.c_str(), screen.skip_time});
    for (const auto& level : universal_level_rows())
        if (level.screen.class_name.rfind("DNA", 0) == 0)
            rows.push_back(
                {level.screen.class_name.c_str(), level.screen.level_name.c_str(), level.screen.skip_time});
    // -1 is only a mark for a free-play row, recognised below by being negative; it is not a skip
    // time from the table.
    for (const auto& level : freeplay_level_rows())
        if (level.screen.class_name.rfind("DNA", 0) == 0)
            rows.push_back({level.screen.class_name.c_str(), level.screen.level_name.c_str(), -1.0f});
    ASSERT_EQ(rows.size(), 7u) << "story 5, 15, 25; developer three; free play one";

    for (const Row& row : rows) {
        SCOPED_TRACE(row.class_name);
        LevelRig rig;
        const bool freeplay = row.skip_time < 0.0f;
        // The mode has to be set before the level is constructed, because the skip time is read
        // right after construction, with no scene built.
        rig.world.game->m_is_freeplay_mode = freeplay;
        const auto level = construct(rig, row.class_name, "level_x");
        ASSERT_TRUE(level);
        EXPECT_EQ(level->level_name, row.level_name);
        EXPECT_EQ(level->skip_time, freeplay ? 0.0f : 60.0f);
        // A free-play row holds the mark -1 here, which must not be compared.
        if (!freeplay) {
            EXPECT_EQ(level->skip_time, row.skip_time);
        }
    }
}

TEST(DNALevelsTest, OnlyTheFirstBoardOffersItsHelpAndOnlyOnAFreshStoryStart) {
    struct Case {
        const char* what;
        const char* class_name;
        bool saved;
        bool freeplay;
        bool helped;
    };
    // Each later case changes one condition of the first, so a failure points to the condition
    // that was ignored.
    const Case cases[] = {
        {"first, fresh", "DNA1LevelScreen", false, false, true},
        {"first, saved", "DNA1LevelScreen", true, false, false},
        {"first, free play", "DNA1LevelScreen", false, true, false},
        {"second, fresh", "DNA2LevelScreen", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRig rig;
        rig.use_chapter_map();
        rig.world.game->m_is_freeplay_mode = c.freeplay;
        rig.world.game->m_need_help_promt = false;
        // The help is allowed in every case, so its absence is due to the saved state, the mode or
        // the class.
        rig.world.game->m_need_help_screen = true;
        const auto level = construct(rig, c.class_name, "level_5");
        // Built as the loading step builds it, then shown: the help comes over the level.
        level->build_scene(c.saved ? test::dna_board(level->level_name, {{"cell_a", 6, 1}}) : nullptr);
        // Set by hand because the loading step, which would build the scene, is not run here.
        level->scene_built = true;
        rig.world.manager->push_screen(level, base_game::sat_fade, false);
        rig.settle();
        // Null when another screen is on top, which is the expected result in three of the four
        // cases.
        const auto help = rig.top_as<HelpScreen>();
        EXPECT_EQ(static_cast<bool>(help), c.helped);
        if (help) {
            ASSERT_FALSE(help->page_queue().empty());
            EXPECT_EQ(help->page_queue().front().name, "dna");
        }
    }
}

// Every target of the level's own script formed on an empty board, chain after chain, by clicks.
void play_to_the_end(LevelRig& rig, const std::string& class_name, const std::string& level_id) {
    // The script's targets, as a fresh board deals them.
    const auto fresh = construct(rig, class_name, level_id);
    // This level is never shown; it is built only to read the targets from its panel, so the
    // lengths and counts are not repeated here.
    fresh->build_scene(nullptr);
    std::vector<test::DNAEntry> targets;
    // Splits "name/length/count" at its slashes. In "cell_a/16/1" they are at 6 and 9, so the name
    // is the first six characters, the length the two from position 7, "16", and the count the
    // rest from position 10, "1".
    for (const auto& entry : test::dna_entries(*fresh)) {
        const auto first = entry.find('/');
        const auto second = entry.find('/', first + 1);
        targets.push_back({entry.substr(0, first), std::stoi(entry.substr(first + 1, second - first - 1)),
                           std::stoi(entry.substr(second + 1))});
    }

    // The board that is played has the same targets but no cells, so no dealt cell can join a
    // chain or stand in its way.
    const auto level = construct(rig, class_name, level_id);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, test::dna_board(level->level_name, targets)));
    // Each chain is laid from the same corner and needs an empty board. For a length of 16,
    // fifteen cells fill (0, 0) to (0, 9) and (1, 0) to (1, 4), and the last is moved from (9, 9)
    // to (1, 5).
    for (const auto& target : targets)
        for (int32_t chain = 0; chain < target.count; ++chain) {
            SCOPED_TRACE(target.name + "/" + std::to_string(target.length));
            // The level must not end while a target is still open.
            ASSERT_FALSE(level->level_done);
            test::dna_form_chain(rig, *level, test::dna_kind(*level, target.name), target.length);
            // Gives the finished chain time to leave before the next one is laid on the same
            // positions.
            rig.run(0.5f);
        }
    // On failure the message lists the entries that are left.
    EXPECT_TRUE(level->level_done) << ::testing::PrintToString(test::dna_entries(*level));
    rig.settle();
    ASSERT_TRUE(rig.top_as<CompleteLevelScreen>());
    // The click dismisses the completion screen, so that callers can look at what follows it.
    rig.click(512, 384);
    rig.settle();
}

TEST(DNALevelsTest, EachStoryBoardIsPlayedToItsEnd) {
    for (const char* class_name : {"DNA1LevelScreen", "DNA2LevelScreen", "DNA3LevelScreen"}) {
        SCOPED_TRACE(class_name);
        LevelRig rig;
        rig.use_chapter_map();
        rig.world.game->m_need_help_promt = false;
        rig.world.game->m_need_help_screen = false;
        // Not the map's locked pin "level_5": the chapter goes on after the level.
        ASSERT_NO_FATAL_FAILURE(play_to_the_end(rig, class_name, "level_1"));
        EXPECT_EQ(rig.top(), rig.world.game->m_chapter_screen);
        EXPECT_EQ(rig.world.game->m_complete_levels.size(), 1u);
    }
}

// The first board as a fresh story start deals it, played by the player's plan (the moves of the
// whole-program run): each click waits for the cells to settle, as a player's eye does.
TEST(DNALevelsTest, TheFirstBoardDealtFreshIsPlayedToItsEndByThePlayersPlan) {
    LevelRig rig;
    rig.use_chapter_map();
    rig.world.game->m_need_help_promt = false;
    rig.world.game->m_need_help_screen = false;
    const auto level = construct(rig, "DNA1LevelScreen", "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    // Far more moves than a board takes.
    for (int click = 0; click < 1000 && !level->level_done; ++click) {
        // No move means there is nothing to click at the moment; the loop then waits a full second
        // and not a tenth, and asks again.
        const auto move = test::next_dna_click(*level);
        if (move)
            rig.click(move->from.x, move->from.y);
        rig.run(move ? 0.1f : 1.0f);
        // A full board brings up a question over the level, so any other screen on top before the
        // level is done ends the test.
        ASSERT_TRUE(rig.top() == level || level->level_done) << "the board filled up";
    }
    EXPECT_TRUE(level->level_done) << ::testing::PrintToString(test::dna_entries(*level));
}

// Free play: the map of the first free-play chapter under the level.
void use_freeplay_map(LevelRig& rig) {
    GameScreen& game = *rig.world.game;
    // Set before the map and the level are made, since levels read the mode when they are
    // constructed.
    game.m_is_freeplay_mode = true;
    // Kept in the game as well as pushed, because the test compares the top screen with this
    // pointer.
    game.m_chapter_screen = std::make_shared<ChapterScreen>(&rig.world.context, &game, "freeplay_chapter_0");
    rig.world.manager->push_screen(game.m_chapter_screen, base_game::sat_slide, false);
    rig.settle();
}

TEST(DNALevelsTest, TheFreePlayBoardEndsWithItsChainOfSixteenOrAGivenUpBoardWithoutARecord) {
    {
        LevelRig rig;
        use_freeplay_map(rig);
        ASSERT_NO_FATAL_FAILURE(play_to_the_end(rig, "DNA4LevelScreen", "level5"));
        // Both outcomes are accepted: the record screen may come up first, or the map is already
        // back on top.
        EXPECT_TRUE(rig.top_as<LevelRecordScreen>() || rig.top() == rig.world.game->m_chapter_screen);
        EXPECT_EQ(rig.world.game->m_level_timings.count("level5"), 1u) << "a finish well inside the target";
    }
    // "No" on a full board: the level ends as skipped, and a skip is no best time.
    LevelRig rig;
    use_freeplay_map(rig);
    const auto level = construct(rig, "DNA4LevelScreen", "level5");
    // The board is empty and the question is asked directly, which spares filling all hundred
    // positions.
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, test::dna_board("dna_level_3", {{"cell_a", 7, 4}})));
    level->ask_try_or_skip();
    rig.settle();
    const auto dialog = rig.top_as<base_game::YesNoDialogScreen>();
    ASSERT_TRUE(dialog);
    const auto* no = LevelRig::find(*dialog, "no -n");
    ASSERT_TRUE(no);
    rig.click_on(*no);
    rig.settle();
    // A skipped level counts as done too, so only the empty timings below tell it from a finished
    // one.
    EXPECT_TRUE(level->level_done);
    EXPECT_TRUE(rig.world.game->m_level_timings.empty());
}

// The first board dealt fresh, its cells taken off so that chains can be laid out by hand; built
// again from its saved state after its first photo (a saved game continued), it shows that photo
// and reveals the next.
TEST(DNALevelsTest, ABoardEnteredAgainShowsThePhotosItReachedAndRevealsTheNextOnes) {
    LevelRig rig;
    rig.use_chapter_map();
    rig.world.game->m_need_help_promt = false;
    rig.world.game->m_need_help_screen = false;
    const Script& script = scripts().front();
    const auto level = construct(rig, script.class_name, "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    // Cells are recorded in three places: the scene, `cell_controls` and the values. All three are
    // emptied together, or a leftover cell could take a click or block a position.
    for (const auto& [index, cell] : level->cell_controls)
        if (cell)
            cell->remove_from_parent();
    level->cell_controls.clear();
    std::fill(level->cells->values.begin(), level->cells->values.end(), 0);

    // The photos shown, in the order of their keys.
    const auto shown = [&](const BaseDNALevelScreen& on) {
        std::vector<std::string> names;
        for (const auto& [listed, name] : script.photos)
            if (on.background->find_control(name)->m_visible)
                names.push_back(name);
        return names;
    };
    // A chain for the entry `kind`/`length`, then time for the finished entry to leave the panel.
    const auto chain = [&](BaseDNALevelScreen& on, const std::string& kind, int32_t length) {
        test::dna_form_chain(rig, on, test::dna_kind(on, kind), length);
        // Waiting matters because photos depend on the number of listed entries; an entry still
        // fading out would be counted for the next chain.
        rig.run(1.5f);
    };
    chain(*level, "cell_a", 6);  // six entries listed: no photo
    chain(*level, "cell_c", 6);  // five: the first
    ASSERT_EQ(shown(*level), std::vector<std::string>{"stage1"});

    const auto again = construct(rig, script.class_name, "level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(again, level->save_state()));
    // Two of the six entries are finished and gone, and the remaining four keep their counts, with
    // cell_b still needing two chains.
    EXPECT_EQ(test::dna_entries(*again),
              (std::vector<std::string>{"cell_b/6/2", "cell_c/7/1", "cell_d/6/1", "cell_d/7/1"}));
    EXPECT_EQ(again->photos, script.photos);
    // No chain has been formed on this board yet, so the photo can only come from the state it was
    // entered with.
    EXPECT_EQ(shown(*again), std::vector<std::string>{"stage1"});
    chain(*again, "cell_d", 6);  // four
    EXPECT_EQ(shown(*again), std::vector<std::string>{"stage1"});
    chain(*again, "cell_d", 7);  // three: the second
    EXPECT_EQ(shown(*again), (std::vector<std::string>{"stage2", "stage1"}));
}

}  // namespace
}  // namespace orv::ho_game
