#pragma once
// The stages the story's whole-program runs share: the demo art's colours and places, the game's
// screens as they are named, and the steps of a player's road through maps, cutscenes, dialogs and
// hidden-object levels.
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/ScreensManager.h"
#include "orv/ho_game_application/WindowApplication.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayedRun.h"
#include "support/MiniGameMoves.h"

namespace orv::ho_game {
class GameScreen;
}

namespace orv::test::e2e {

// The demo art's parchment of each story map and of the free-play maps, and the ground of the
// places the cutscenes show.
constexpr Rgb k_chapter_0{219, 204, 163};
constexpr Rgb k_chapter_1{214, 219, 163};
constexpr Rgb k_chapter_2{199, 209, 219};
constexpr Rgb k_chapter_3{219, 194, 184};
constexpr Rgb k_chapter_4{189, 219, 214};
constexpr Rgb k_freeplay{219, 204, 163};
constexpr Rgb k_street{107, 107, 112};
constexpr Rgb k_airfield{117, 148, 87};
constexpr Rgb k_train_station{92, 82, 77};
constexpr Rgb k_terminal{158, 153, 143};
constexpr Rgb k_castle_night{26, 31, 36};
constexpr Rgb k_forest{51, 92, 46};
constexpr Rgb k_colombia{153, 117, 56};
constexpr Probe k_map_paper{40, 600, {}};  // left of the pins, above the buttons
constexpr Probe k_ground{20, 740, {}};     // a cutscene's ground, below its caption's left end
constexpr Probe k_dialog_paper{262, 354, {}};
constexpr Probe k_level_bar{480, 740, k_frame};   // the level menu's bar, between its buttons
constexpr Probe k_help_paper{262, 640, k_paper};  // the help's sheet, below its page buttons
// The leather of the items panel's column, below the count of the objects left.
constexpr Probe k_panel_column{100, 640, {99, 58, 33}};

// The game's message dialogs and its questions are screens named by their kind.
constexpr const char* k_click_dialog = "Click Dialog";
constexpr const char* k_question = "Yes No Cancel Dialog";

Probe at(const Probe& place, const Rgb& colour);
// The words written across a cutscene's title board.
bool titled(const Image& frame);
// The words of a help page, under its picture.
bool help_written(const Image& frame);

const ho_game::GameScreen& game(WindowApplication& app);
// The screen on top, when it is a `Screen`.
template <class Screen>
std::shared_ptr<Screen> top(WindowApplication& app) {
    return std::dynamic_pointer_cast<Screen>(app.m_screens_manager->screen_stack().front().screen);
}
// The level `Level` under whatever covers it: the move that solves a game may bring its end at once.
template <class Level>
std::shared_ptr<Level> in_stack(WindowApplication& app) {
    for (const auto& entry : app.m_screens_manager->screen_stack())
        if (const auto level = std::dynamic_pointer_cast<Level>(entry.screen))
            return level;
    return nullptr;
}

using MiniGameMove = std::function<std::optional<test::Move>(WindowApplication&)>;
using MiniGameSolved = std::function<bool(WindowApplication&)>;

// The player's next move in the mini-game `Level` on top, as `next` reads it off the level; none
// while another screen is on top.
template <class Level, class Next>
MiniGameMove moves_on(Next next) {
    return [next](WindowApplication& app) -> std::optional<test::Move> {
        const auto level = top<Level>(app);
        return level ? next(*level) : std::nullopt;
    };
}

// Whether `holds` of the mini-game `Level`, also when what its last move brought covers it.
template <class Level, class Holds>
MiniGameSolved solved_when(Holds holds) {
    return [holds](WindowApplication& app) {
        const auto level = in_stack<Level>(app);
        return level && holds(*level);
    };
}

// A differences level: each piece dragged onto its place, until every one lies there.
extern const MiniGameMove k_difference_move;
extern const MiniGameSolved k_differences_placed;

bool continue_shown(WindowApplication& app);
bool level_on_top(WindowApplication& app, const std::string& level_name);

// The road of a later run up to the main menu, the player there already, where the player does
// `on_menu`.
std::vector<Stage> returning_player_stages(uint32_t window, std::function<Input(WindowApplication&)> on_menu);
// The same, then the saved game continued: "start", and "yes" to the question.
std::vector<Stage> continued_game_stages(uint32_t window);

Stage map_stage(const std::string& name, const Rgb& paper, Input input = {});
Stage cutscene_stage(const std::string& name, const Rgb& ground, Input input = {});
Stage dialog_stage(const std::string& name, uint32_t window);

// The pins of the map on top still to be played, and whether each is open.
std::map<std::string, bool> pending_pins(WindowApplication& app);
// Whether the map's pin animations have played to their markers ("default_end" for a pin done,
// "appear" for one opened): the picture then shows them so.
bool pins_settled(WindowApplication& app, const std::map<std::string, std::string>& markers);
Input click_pin(WindowApplication& app, const std::string& level);
// The map `map` on top, seen as `name`; the player clicks the pin of `level`.
Stage pin_stage(const std::string& name, const std::string& map, const Rgb& paper, const std::string& level);

// A hidden-object screen of `level` found whole: the objects clicked on their masks, the scene
// dragged to bring each into the view, until nothing is left; then its completion dialog.
std::vector<Stage> play_hidden_objects(const std::string& level, const std::string& level_name, uint32_t window);
// The input that makes `move`: a click, or a press, a few moves and a release; none without one.
Input made(WindowApplication& app, const std::optional<test::Move>& move);
// A mini-game screen `level_name` of `level` played by the player's next moves until `solved`
// holds; then its completion dialog.
std::vector<Stage> play_mini_game(const std::string& level, const std::string& level_name, uint32_t window,
                                  std::function<std::optional<test::Move>(WindowApplication&)> next_move,
                                  std::function<bool(WindowApplication&)> solved);
// A help screen's page, read and the screen closed.
Stage help_stage(const std::string& name);
// A map's chapter ended by a right click (the program runs in cheat mode), its dialog clicked away.
std::vector<Stage> end_chapter(const std::string& map, const Rgb& paper, uint32_t window, bool last = false);

// A program folder at `folder`: the build's program, plug-in and data linked in and the cheat
// marker beside them. `developer` (when set) changes the developer options the folder gets.
void make_program_folder(const std::string& folder,
                         const std::function<void(base_game::OptionsFile&)>& developer = {});
// The developer options' edit that opens the developer chapter, with every level screen on its map.
void developer_chapter_on(base_game::OptionsFile& developer);

// The folders of one run: the pictures it keeps, in the build folder where a person looks at
// them, and everything the program reads and writes in folders of this process's own (the
// program folder, the per-user and runtime folders), so that two test runs over one build at
// the same time never meet. A later run of the same player takes the saves an earlier run kept
// (`keep_saves`, `take_saves`): a copy, never the folder another process plays on.
struct RunFolders {
    explicit RunFolders(const std::string& name);

    std::string shared;     // ends in "/"; the pictures go here
    std::string program;    // ends in "/"
    std::string user_data;  // what XDG_DATA_HOME names
    std::string user;       // the game's own folder in it, ending in "/"
    std::string name;
};

// Keeps a copy of the per-user folder of `folders`, the saves a later run of the player named
// as the folders are takes; replaces what an earlier run kept.
void keep_saves(const RunFolders& folders);
// The saves kept by the run `earlier` copied into the per-user folder of `folders`, replacing
// it; false (and a failure) when no run has kept any.
bool take_saves(const std::string& earlier, const RunFolders& folders);

// Walks `player`'s road on the program of `folders`: the whole road walked, no message box shown
// and an exit code of 0 expected. `after_close` as `play_program` takes it.
void expect_played(const RunFolders& folders, Player& player,
                   const std::function<void(WindowApplication&)>& after_close = {});

}  // namespace orv::test::e2e
