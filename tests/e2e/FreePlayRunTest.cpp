// Free play through the real program, for a player who has finished the story: a new player
// whose saved game says so (the story runs show the end of the story saying it), the bonus button
// on the main menu, and on each free-play map every hidden-object level entered by its pin and
// played out by clicks on the objects' masks, each followed by its completion dialog and the
// map's record of the time; on the first map also a differences game played out, whose best time
// the map shows when the program is started again for the second map. One map a process, each
// with folders of its own, the second taking the saves the first kept.
#include "orv/ho_game/BaseDifferencesLevelScreen.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/LevelRecordScreen.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayedRun.h"
#include "StoryStages.h"

namespace {

using namespace orv::test::e2e;
namespace fs = std::filesystem;

// The mini-game played out on the first map, and whose best time the map keeps.
constexpr const char* k_mini_game = "level3";

// The level screen a free-play pin opens.
std::string screen_of(const std::string& pin) {
    for (const orv::ho_game::FreeplayLevelRow& row : orv::ho_game::freeplay_level_rows())
        if (row.name == pin)
            return row.screen.level_name;
    ADD_FAILURE() << "no free-play level " << pin;
    return {};
}

// The free-play map `map` reached from the main menu, where the player clicks the bonus button,
// as `start` walks to it (the second map through the first one's "more" button); then each of
// `pins` played out in turn, a hidden-object level or the differences game; the window closed on
// the map.
std::vector<Stage> free_play_run(uint32_t window, std::vector<Stage> start, const std::string& map,
                                 const std::vector<std::string>& pins) {
    std::vector<Stage> road = std::move(start);
    road.back().act = [](WindowApplication& app) { return click_on(app, "bonus -n"); };
    if (map != "freeplay_chapter_0")
        road.push_back({"freeplay_chapter_0", "freeplay_chapter_0", {at(k_map_paper, k_freeplay)}, {}, {}, {},
                        [](WindowApplication& app) { return click_on(app, "more -n"); }});
    for (const std::string& pin : pins) {
        road.push_back(pin_stage(map + "_" + pin, map, k_freeplay, pin));
        const std::vector<Stage> level =
            pin == k_mini_game ? play_mini_game(pin, screen_of(pin), window, k_difference_move, k_differences_placed)
                               : play_hidden_objects(pin, screen_of(pin), window);
        road.insert(road.end(), level.begin(), level.end());
        // The time on the map's record dialog, smaller than the game's other dialogs.
        road.push_back({pin + "_record", k_click_dialog, {{300, 440, k_paper}}, {}, click(window, 512, 384)});
        if (pin == k_mini_game)
            road.back().check = [](WindowApplication& app) {
                EXPECT_EQ(game(app).m_level_timings.count(k_mini_game), 1u) << "the game set no best time";
            };
    }
    road.push_back(map_stage(map, k_freeplay, {{window_close(window)}}));
    return road;
}

// The badge of the free-play pin `level` on the map on top: the holder laid just before the pin's
// place, with the time written on its label and the medal of a beaten record.
const orv::user_interface::BaseControl* record_badge(WindowApplication& app, const std::string& level) {
    const auto map = top<orv::ho_game::ChapterScreen>(app);
    if (!map)
        return nullptr;
    const auto place = map->layers()->find_control(level + "_pin");
    if (!place || !place->parent())
        return nullptr;
    const orv::user_interface::BaseControl* before = nullptr;
    for (const auto& control : place->parent()->children()) {
        if (control == place)
            return before;
        before = control.get();
    }
    return nullptr;
}

// The differences game's best time, read back from the saved game, on its pin's badge.
void expect_best_time_on_badge(WindowApplication& app) {
    const auto best = game(app).m_level_timings.find(k_mini_game);
    ASSERT_NE(best, game(app).m_level_timings.end()) << "no best time saved";
    const auto* badge = record_badge(app, k_mini_game);
    ASSERT_TRUE(badge) << "no badge on the pin of " << k_mini_game;
    bool labelled = false, medal = false;
    for (const auto& control : badge->children()) {
        if (const auto label = std::dynamic_pointer_cast<orv::user_interface::TrueTypeTextControl>(control))
            labelled = label->m_text == orv::ho_game::LevelRecordScreen::time_text(best->second);
        medal = medal || (control->m_name == "record_medal" && control->m_visible);
    }
    EXPECT_TRUE(labelled) << "the badge does not show the best time";
    EXPECT_TRUE(medal) << "the badge shows no medal";
}

const RunFolders k_first_map("free_play_first_map");

// A new player whose saved game has the story finished: the bonus shows on the main menu. Then
// the terminal, the first scene of the city of angels, the garage, the painting of the stranger,
// the three scenes in Colombia and London, and the differences game in the city of angels.
TEST(FreePlayRunTest, TheFirstMapsHiddenObjectLevelsArePlayedOut) {
    make_program_folder(k_first_map.program);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Player player(k_first_map.shared, [](uint32_t window) {
        std::vector<Stage> start = new_player_stages(window, {});
        const auto named = start.back().check;
        start.back().check = [named](WindowApplication& app) {
            named(app);
            auto& game = *app.m_game_screen;
            game.m_is_freeplay_mode_available = true;
            game.show_bonus_if_available();
        };
        return free_play_run(window, std::move(start), "freeplay_chapter_0",
                             {"level1", "level2", "level4", "level6", "level8", "level9", "level10", "level11",
                              k_mini_game});
    });
    expect_played(k_first_map, player);
    if (!testing::Test::HasFailure())
        keep_saves(k_first_map);
}

// The same player starts the program again: the first map shows the differences game's best time
// on its pin. Then the forest, the crusaders' painting, the castle, the yacht, the wreck, the
// coast and Malta.
TEST(FreePlayRunTest, TheSecondMapsHiddenObjectLevelsArePlayedOut) {
    const RunFolders folders("free_play_second_map");
    make_program_folder(folders.program);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(take_saves(k_first_map.name, folders));
    Player player(folders.shared, [](uint32_t window) {
        std::vector<Stage> road = free_play_run(window, returning_player_stages(window, {}), "freeplay_chapter_1",
                                                {"level13", "level15", "level17", "level18", "level19", "level20",
                                                 "level22"});
        for (Stage& stage : road)
            if (stage.name == "freeplay_chapter_0") {
                // The gold of a best time, and its medal, on the badge of the differences game's pin
                // (a pin without one shows its target on paper).
                stage.probes.push_back({660, 137, {250, 199, 51}});
                stage.probes.push_back({552, 152, {40, 158, 56}});
                stage.check = expect_best_time_on_badge;
            }
        return road;
    });
    expect_played(folders, player);
}

}  // namespace
