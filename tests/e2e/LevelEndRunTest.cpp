// A level's end cut short by a window close, through the real program over two runs of one player
// (a program folder of its own, in cheat mode).
// Run 1: a new player's relaxed game; the first level's first screen skipped by the cheat's right
// click, its ticket put together; the window closed on its completion dialog, before the cutscene
// that follows the level.
// Run 2: continued: the cutscene plays, its entry is in the journal once, and the map has the
// level done and the two it opens open.
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BasePuzzleLevelScreen.h"
#include "orv/ho_game/GameScreen.h"

#include "support/MiniGameMoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PlayedRun.h"
#include "StoryStages.h"

namespace {

using namespace orv::test::e2e;
namespace fs = std::filesystem;
using orv::ho_game::BasePuzzleLevelScreen;

const RunFolders k_level_end("level_end_run");

std::vector<Stage> closed_on_the_dialog(uint32_t window) {
    std::vector<Stage> road = new_player_stages(window, {});
    road.back().act = [](WindowApplication& app) { return click_on(app, "start_game -n"); };
    road.push_back({"relaxed", k_question, {at(k_dialog_paper, k_paper)}, {}, {}, {}, [](WindowApplication& app) {
                        return click_on(app, "no -n");
                    }});
    road.push_back(cutscene_stage("cutscene1", k_street));
    road.push_back(pin_stage("chapter_0", "chapter_0", k_chapter_0, "level_1"));
    // The tutorial's offer taken and its two pages read: declined, it would come again.
    road.push_back({"tutorial_prompt", "Yes No Dialog", {at(k_dialog_paper, k_paper)}, {}, {}, {},
                    [](WindowApplication& app) { return click_on(app, "yes -n"); }});
    road.push_back({"help_scrolling", "Help Screen", {k_help_paper}, help_written, {}, {},
                    [](WindowApplication& app) { return click_on(app, "next -n"); }});
    road.push_back(help_stage("help_visibility"));
    road.push_back({"ho_level_0", "level_1", {k_level_bar}, {}, right_click(window, 600, 300), {}, {},
                    [](WindowApplication& app) { return level_on_top(app, "ho_level_0"); }});
    road.push_back({"skip_question", k_question, {at(k_dialog_paper, k_paper)}, {}, {}, {},
                    [](WindowApplication& app) { return click_on(app, "yes -b"); }});
    const auto next_piece = [](WindowApplication& app) -> std::optional<orv::test::Move> {
        const auto level = top<BasePuzzleLevelScreen>(app);
        if (!level)
            return std::nullopt;
        return orv::test::next_piece_move(*level->background_plane, level->photos.at("ticket_pieces"),
                                          "ticket_pieces", {607, 360});
    };
    const auto whole = [](WindowApplication& app) {
        for (const auto& entry : app.m_screens_manager->screen_stack())
            if (const auto level = std::dynamic_pointer_cast<BasePuzzleLevelScreen>(entry.screen))
                return level->photos.at("ticket_pieces").size() == 1;
        return false;
    };
    for (Stage& stage : play_mini_game("level_1", "puzzle_level_0", window, next_piece, whole))
        road.push_back(std::move(stage));
    road.back().input = {{window_close(window)}};
    return road;
}

std::vector<Stage> continued_after_the_close(uint32_t window) {
    std::vector<Stage> road = continued_game_stages(window);
    road.push_back(cutscene_stage("cutscene2", k_terminal));
    road.push_back(map_stage("chapter_0", k_chapter_0, {{window_close(window)}}));
    road.back().check = [](WindowApplication& app) {
        const auto& journal = game(app).m_journal_entries;
        EXPECT_EQ(journal, (std::vector<std::string>{"vesk", "pellam", "belcaro"}));
        EXPECT_EQ(game(app).m_active_journal_entry, "belcaro");
        EXPECT_EQ(pending_pins(app), (std::map<std::string, bool>{
                                         {"level_2", true}, {"level_3", true}, {"level_4", false}, {"level_5", false}}));
    };
    return road;
}

TEST(LevelEndRunTest, FirstRunTheWindowClosedOnTheCompleteDialogOfALevelWithACutsceneAfterIt) {
    make_program_folder(k_level_end.program);
    Player player(k_level_end.shared, closed_on_the_dialog);
    bool checked = false;
    expect_played(k_level_end, player, [&checked](WindowApplication& app) {
        // The level is recorded done, and its cutscene owed, in the saved game.
        EXPECT_EQ(game(app).m_complete_levels.size(), 2u);
        const auto& states = game(app).m_progress_levels;
        EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const auto& entry) {
            return entry.second && entry.second->find_child("after_level") &&
                   entry.second->find_child("after_level")->value() == "level_1";
        }));
        checked = true;
    });
    EXPECT_TRUE(checked);
    if (!testing::Test::HasFailure())
        keep_saves(k_level_end);
}

// Needs the saves the first run kept.
TEST(LevelEndRunTest, SecondRunContinuedTheCutscenePlaysAndItsEntryIsInTheJournal) {
    make_program_folder(k_level_end.program);
    ASSERT_TRUE(take_saves(k_level_end.name, k_level_end));
    ASSERT_TRUE(fs::exists(k_level_end.user + "profile_0.profile")) << "the first run has not left its player";
    Player player(k_level_end.shared, continued_after_the_close, 100);
    expect_played(k_level_end, player);
}

}  // namespace
