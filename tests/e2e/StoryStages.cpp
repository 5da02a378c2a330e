/*
 * Builds the stages that a scripted player walks through in a whole run of the program, and
 * manages the folders such a run reads and writes. The small makers return one stage and the
 * larger ones a vector of them, which a test can join into a single road. A stage's step is either
 * an input fixed when the stage is built or a callback that reads the live screens when it is
 * called. On the folder side, a run is laid out by RunFolders, filled by make_program_folder and
 * played by expect_played, while keep_saves and take_saves hand its user data to a later run under
 * a file lock.
 */
#include "StoryStages.h"

#include "orv/application/BaseApplication.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BaseDifferencesLevelScreen.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CommonScenarioScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/SimpleGameLevelScreen.h"
#include "orv/user_interface_pc/Window.h"

#include "platform/window/NativeWindow.h"

#include "support/LoadedPlugin.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orv::test::e2e {

namespace fs = std::filesystem;

// The colour `place` carries is dropped, which is why k_map_paper and its like can leave theirs
// empty: at(k_map_paper, k_chapter_1) looks for 214, 219, 163 at 40, 600.
Probe at(const Probe& place, const Rgb& colour) {
    return {place.x, place.y, colour};
}

bool titled(const Image& frame) {
    return pixels_unlike(frame, 262, 40, 762, 120, k_paper) >= 100;
}

bool help_written(const Image& frame) {
    return pixels_unlike(frame, 300, 450, 960, 580, k_paper) >= 100;
}

const ho_game::GameScreen& game(WindowApplication& app) {
    return *app.m_game_screen;
}

const MiniGameMove k_difference_move = moves_on<ho_game::BaseDifferencesLevelScreen>(test::next_difference_drag);
const MiniGameSolved k_differences_placed =
    solved_when<ho_game::BaseDifferencesLevelScreen>([](const ho_game::BaseDifferencesLevelScreen& level) {
        // Counts are compared, not positions, so a level with no carriers counts as solved at
        // once.
        return level.placed_pieces.size() == level.carriers.size();
    });

bool continue_shown(WindowApplication& app) {
    const auto cutscene = top<ho_game::CommonScenarioScreen>(app);
    // The layer is tested before it is searched, so a cutscene without one reads as not shown.
    return cutscene && cutscene->continue_layer() && cutscene->continue_layer()->find_control("continue -n")->m_visible;
}

bool level_on_top(WindowApplication& app, const std::string& level_name) {
    const auto level = top<ho_game::SimpleGameLevelScreen>(app);
    return level && level->level_name == level_name;
}

std::vector<Stage> returning_player_stages(uint32_t window, std::function<Input(WindowApplication&)> on_menu) {
    std::vector<Stage> road = new_player_stages(window, {});
    // Works by position: the third and fourth stages of new_player_stages must be the name stages.
    // A change of order there has to be followed here.
    road.erase(road.begin() + 2, road.begin() + 4);  // the name asked for and typed
    // Replaces the step of the last stage, which is why an empty callback was enough for
    // new_player_stages above.
    road.back().act = std::move(on_menu);
    return road;
}

std::vector<Stage> continued_game_stages(uint32_t window) {
    std::vector<Stage> road =
        returning_player_stages(window, [](WindowApplication& app) { return click_on(app, "start_game -n"); });
    road.push_back(
        {"continue", k_question, {at(k_dialog_paper, k_paper)}, {}, {}, {}, [](WindowApplication& app) {
             return click_on(app, "yes -n");
         }});
    return road;
}

Stage map_stage(const std::string& name, const Rgb& paper, Input input) {
    return {name, name, {at(k_map_paper, paper)}, {}, std::move(input)};
}

Stage cutscene_stage(const std::string& name, const Rgb& ground, Input input) {
    return {name, name, {at(k_ground, ground)}, titled, std::move(input)};
}

Stage dialog_stage(const std::string& name, uint32_t window) {
    // The screen name is the same for each click dialog, so `name` is what tells one such stage
    // from another.
    return {name, k_click_dialog, {at(k_dialog_paper, k_paper)}, {}, click(window, 512, 384)};
}

std::map<std::string, bool> pending_pins(WindowApplication& app) {
    std::map<std::string, bool> pins;
    for (const auto& [level, pin] : game(app).m_chapter_screen->pending_pins())
        pins[level] = pin->m_enabled;
    return pins;
}

bool pins_settled(WindowApplication& app, const std::map<std::string, std::string>& markers) {
    for (const auto& [level, marker] : markers) {
        // A level without an animation is passed over and counts as settled. The small tolerance
        // absorbs float rounding: for a marker at 2.0, a stopped animation at 1.9995 passes and
        // one at 1.99 does not.
        const auto instance = game(app).m_chapter_screen->find_animation(level);
        if (instance && (instance->playing || instance->time < instance->animation->marker_time(marker) - 1e-3f))
            return false;
    }
    return true;
}

Input click_pin(WindowApplication& app, const std::string& level) {
    const auto& pins = game(app).m_chapter_screen->pending_pins();
    const auto pin = pins.find(level);
    // A missing pin fails the test without stopping it, and the empty input keeps the end iterator
    // from being dereferenced.
    if (pin == pins.end()) {
        ADD_FAILURE() << "no pin of " << level;
        return {};
    }
    return click_at(app, *pin->second);
}

Stage pin_stage(const std::string& name, const std::string& map, const Rgb& paper, const std::string& level) {
    // `level` is captured by value because the callback outlives this call; the pin itself is
    // looked up when the step runs.
    return {name, map, {at(k_map_paper, paper)}, {}, {}, {}, [level](WindowApplication& app) {
                return click_pin(app, level);
            }};
}

std::vector<Stage> play_hidden_objects(const std::string& level, const std::string& level_name, uint32_t window) {
    const auto here = [level_name](WindowApplication& app) { return level_on_top(app, level_name); };
    const auto played_out = [](WindowApplication& app) {
        const auto screen = top<ho_game::BaseHOLevelScreen>(app);
        return screen && screen->items_left() == 0;
    };
    // The first stage takes no step and also checks the panel's column; the second repeats
    // find_next with `played_out` as its closing condition.
    return {{level_name, level, {k_level_bar, k_panel_column}, {}, {}, {}, {}, here},
            {level_name + "_played_out", level, {k_level_bar}, {}, {}, {}, find_next, here, played_out},
            dialog_stage("level_complete_dialog", window)};
}

Input made(WindowApplication& app, const std::optional<test::Move>& move) {
    if (!move)
        return {};
    const uint32_t window = SDL_GetWindowID(app.window()->m_handle->sdl_window);
    if (move->is_click())
        return click(window, int(move->from.x), int(move->from.y));
    // Coordinates are cut towards zero, so 511.8 becomes 511.
    return drag(window, int(move->from.x), int(move->from.y), int(move->to.x), int(move->to.y));
}

std::vector<Stage> play_mini_game(const std::string& level, const std::string& level_name, uint32_t window,
                                  std::function<std::optional<test::Move>(WindowApplication&)> next_move,
                                  std::function<bool(WindowApplication&)> solved) {
    const auto here = [level_name](WindowApplication& app) { return level_on_top(app, level_name); };
    // The move is asked for afresh at each call, so it follows from the level's state after the
    // previous one.
    const auto act = [next_move](WindowApplication& app) { return made(app, next_move(app)); };
    return {{level_name, level, {k_level_bar}, {}, {}, {}, {}, here},
            {level_name + "_solved", level, {k_level_bar}, {}, {}, {}, act, here, std::move(solved)},
            dialog_stage(level_name + "_complete_dialog", window)};
}

Stage help_stage(const std::string& name) {
    return {name, "Help Screen", {k_help_paper}, help_written, {}, {}, [](WindowApplication& app) {
                return click_on(app, "close -n");
            }};
}

std::vector<Stage> end_chapter(const std::string& map, const Rgb& paper, uint32_t window, bool last) {
    // `last` changes just the name of the dialog's stage, not what the player does.
    return {map_stage(map, paper, right_click(window, 600, 600)),
            dialog_stage(last ? "demo_complete_dialog" : "chapter_complete_dialog", window)};
}

void make_program_folder(const std::string& folder, const std::function<void(base_game::OptionsFile&)>& developer) {
    fs::create_directories(folder);
    // With `developer` set, developer.dat is left unlinked: writing through a link would change
    // the build's own file. Targets are absolute because a relative one would be resolved from the
    // link's folder, and `folder` must end in "/" since names are appended to it directly.
    for (const fs::directory_entry& entry : fs::directory_iterator(plugin_folder()))
        if (!developer || entry.path().filename() != "developer.dat")
            fs::create_symlink(fs::absolute(entry.path()), folder + entry.path().filename().string());
    write_file(folder + "cheats.marker", "");
    if (!developer)
        return;
    base_game::OptionsFile options;
    {
        std::ifstream in(plugin_folder() + "/developer.dat", std::ios::binary);
        // ASSERT_TRUE leaves this function alone; the caller carries on.
        ASSERT_TRUE(in) << "no developer options in the build";
        options.load(in);
    }
    developer(options);
    std::ostringstream written;
    options.save(written);
    write_file(folder + "developer.dat", written.str());
}

void developer_chapter_on(base_game::OptionsFile& developer) {
    developer.get_bool_parameter("game.universal_chapter", false)->value = true;
}

namespace {

// A folder of this process's own for the run `name`, made anew; it goes with the process's temp
// folder.
std::string private_folder(const std::string& name) {
    // A second call with the same name in one process wipes what the first one's folder holds.
    const fs::path folder = fs::path(process_temp_folder()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string() + "/";
}

// Where the saves of the run `name` are kept between processes, and the lock that makes their
// replacement and their copying exclusive of each other.
std::string kept_saves(const std::string& name) {
    // Built on the working directory, so the keeping and the taking run must start from the same
    // one.
    return fs::current_path().string() + "/" + name + "/saves";
}

// Holds an flock on a file beside the saves folder, not inside it, because keep_saves removes and
// replaces that folder while holding the lock.
class SavesLock {
public:
    // `operation` is LOCK_EX or LOCK_SH, and flock waits until it is granted. O_CLOEXEC matters
    // because a program started meanwhile would otherwise inherit the descriptor and keep the lock
    // alive.
    SavesLock(const std::string& name, int operation)
        : m_fd(::open((kept_saves(name) + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (m_fd >= 0)
            ::flock(m_fd, operation);
    }
    // Closing the descriptor releases the lock. The lock file stays, since deleting it could leave
    // two processes locking different files.
    ~SavesLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice and drop the lock early.
    SavesLock(const SavesLock&) = delete;
    SavesLock& operator=(const SavesLock&) = delete;

private:
    int m_fd;
};

}  // namespace

// Members are initialised in the order the struct declares them, and `user_data` is cut from
// `program`, `user` from `user_data`, so that order must stay. For ".../run/program/", `user_data`
// becomes ".../run/xdg".
RunFolders::RunFolders(const std::string& run_name)
    : shared(fs::current_path().string() + "/" + run_name + "/"),
      program(private_folder(run_name) + "program/"),
      user_data(program.substr(0, program.size() - std::string("program/").size()) + "xdg"),
      user(user_data + "/Nimbrel/MaraVesk_CloisterRiddle_1_0_0/"),
      name(run_name) {
    fs::create_directories(shared);
}

void keep_saves(const RunFolders& folders) {
    // Copied beside the kept saves first, then swapped in under the lock: a run taking them at
    // the same time copies either the old saves or the new ones whole.
    const std::string kept = kept_saves(folders.name);
    // The process id keeps two runs from sharing a copy: process 4321 writes "saves.4321".
    const std::string copy = kept + "." + std::to_string(getpid());
    fs::remove_all(copy);
    fs::copy(folders.user_data, copy, fs::copy_options::recursive);
    SavesLock lock(folders.name, LOCK_EX);
    // A rename cannot replace a folder that still has files in it, so the old one goes first; the
    // lock hides the gap from take_saves.
    fs::remove_all(kept);
    fs::rename(copy, kept);
}

bool take_saves(const std::string& earlier, const RunFolders& folders) {
    const std::string kept = kept_saves(earlier);
    // Taken before the existence check, which could otherwise fall between keep_saves' removal and
    // rename. Being shared, it lets several runs copy at once.
    SavesLock lock(earlier, LOCK_SH);
    if (!fs::exists(kept)) {
        ADD_FAILURE() << "the run " << earlier << " has kept no saves";
        return false;
    }
    // Cleared first because the copy throws on files already there, and leftovers would mix two
    // players' saves.
    fs::remove_all(folders.user_data);
    fs::copy(kept, folders.user_data, fs::copy_options::recursive);
    return true;
}

void expect_played(const RunFolders& folders, Player& player,
                   const std::function<void(WindowApplication&)>& after_close) {
    const RunResult run = play_program(folders.program, folders.user_data, player, after_close);
    // EXPECT rather than ASSERT, so each check is reported and the cheat mode reset below is still
    // reached.
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(player.finished()) << "waiting for " << player.waiting_for();
    EXPECT_TRUE(run.boxes.empty()) << testing::PrintToString(run.boxes);
    // A run in cheat mode leaves it set for the process.
    application::cheat_mode = false;
}

}  // namespace orv::test::e2e
