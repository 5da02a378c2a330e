// Free play through the real program, for the player who has finished the story: the second
// story run's per-user folder copied, the bonus button on the main menu, and on each free-play map
// every hidden-object level entered by its pin and played out by clicks on the objects' masks,
// each followed by its completion dialog and the map's record of the time. One map a process, each
// with a program folder and a copy of the player of its own.
#include "orv/ho_game/ContentTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayedRun.h"
#include "StoryStages.h"

namespace {

using namespace orv::test::e2e;
namespace fs = std::filesystem;

// The level screen a free-play pin opens.
std::string screen_of(const std::string& pin) {
    for (const orv::ho_game::FreeplayLevelRow& row : orv::ho_game::freeplay_level_rows())
        if (row.name == pin)
            return row.screen.level_name;
    ADD_FAILURE() << "no free-play level " << pin;
    return {};
}

// From the main menu to the free-play map `map` (the second one through the first one's "more"
// button), then each of `pins` played out in turn; the window closed on the map.
std::vector<Stage> free_play_run(uint32_t window, const std::string& map, const std::vector<std::string>& pins) {
    std::vector<Stage> road =
        returning_player_stages(window, [](WindowApplication& app) { return click_on(app, "bonus -n"); });
    if (map != "freeplay_chapter_0")
        road.push_back({"freeplay_chapter_0", "freeplay_chapter_0", {at(k_map_paper, k_freeplay)}, {}, {}, {},
                        [](WindowApplication& app) { return click_on(app, "more -n"); }});
    for (const std::string& pin : pins) {
        road.push_back(pin_stage(map + "_" + pin, map, k_freeplay, pin));
        for (Stage& stage : play_hidden_objects(pin, screen_of(pin), window))
            road.push_back(std::move(stage));
        // The time on the map's record dialog, smaller than the game's other dialogs.
        road.push_back({pin + "_record", k_click_dialog, {{300, 440, k_paper}}, {}, click(window, 512, 384)});
    }
    road.push_back(map_stage(map, k_freeplay, {{window_close(window)}}));
    return road;
}

// The player the second story run leaves, copied into folders of the test's own.
void play_free_play(const std::string& test, const std::string& map, const std::vector<std::string>& pins) {
    const RunFolders folders(test);
    make_program_folder(folders.program);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(take_saves("story_run", folders));
    Player player(folders.shared, [&](uint32_t window) { return free_play_run(window, map, pins); });
    expect_played(folders, player);
}

// The terminal, the first scene of the city of angels, the garage, the painting of the stranger,
// the three scenes in Colombia and London.
TEST(FreePlayRunTest, TheFirstMapsHiddenObjectLevelsArePlayedOut) {
    play_free_play("free_play_first_map", "freeplay_chapter_0",
                   {"level1", "level2", "level4", "level6", "level8", "level9", "level10", "level11"});
}

// The forest, the crusaders' painting, the castle, the yacht, the wreck, the coast and Malta.
TEST(FreePlayRunTest, TheSecondMapsHiddenObjectLevelsArePlayedOut) {
    play_free_play("free_play_second_map", "freeplay_chapter_1",
                   {"level13", "level15", "level17", "level18", "level19", "level20", "level22"});
}

}  // namespace
