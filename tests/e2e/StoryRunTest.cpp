// The story played through the real program, one run a process, from a program folder of its own
// (the build's program, plug-in and data linked in, and "cheats.marker" beside them, so that a
// right click ends a map's chapter) with one per-user folder kept across the runs. Each stage is
// waited for on the frame's pixels of the demo art and kept as a picture.
//
// Run 1: a new player starts a relaxed game; the first cutscene ends by itself; the first map
// (only its first level open); back to the menu and on again to the same map, rebuilt without its
// cutscene; then the whole first chapter played by clicks and drags: each hidden-object scene found
// object by object, each mini-game solved by its next move (the ticket's torn pieces joined, the
// rings turned into line, the differences dragged home, the statue rebuilt, the DNA board's chains
// formed), the tutorial's help read where a game first offers it, the cutscenes between the levels
// (continued where they wait) and the map's pins done as the levels are; the last level ends the
// chapter by itself, the next chapter's cutscene is continued, its map; the window closed.
// Run 2: continued to the second map; the journal; right clicks through the chapters (their
// cutscenes end by themselves) to the end of the story; the menu offers free play, whose two maps
// are visited; then a timed game with a short clock (set in the options file beforehand) whose
// first cutscene is skipped runs out of time and starts the chapter again. The saved profile then
// reads back.
// The developer chapter, from a program folder of its own whose developer options ask for it: a
// new player's relaxed game opens the map of every level; the wreck's pin; its scene played out
// by clicks on the objects' masks; the map with its pin done.
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Profile.h"
#include "orv/ho_game/BaseDNALevelScreen.h"
#include "orv/ho_game/BaseDifferencesLevelScreen.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/BasePuzzleLevelScreen.h"
#include "orv/ho_game/ChapterScreen.h"
#include "orv/ho_game/CommonScenarioScreen.h"
#include "orv/ho_game/FifteensLevelScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/JournalScreen.h"
#include "orv/ho_game/RoundLevelScreen.h"
#include "orv/ho_game/StatueLevelScreen.h"

#include "support/MiniGameMoves.h"
#include "support/PlayTargets.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <queue>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "PlayedRun.h"
#include "StoryStages.h"

namespace {

using namespace orv::test::e2e;
namespace fs = std::filesystem;

// The mini-games of the first chapter: each played by its next move until solved.
using orv::ho_game::BaseDifferencesLevelScreen;
using orv::ho_game::BaseDNALevelScreen;
using orv::ho_game::BasePuzzleLevelScreen;
using orv::ho_game::FifteensLevelScreen;
using orv::ho_game::RoundLevelScreen;
using orv::ho_game::StatueLevelScreen;

const MiniGameMove k_puzzle_move = moves_on<BasePuzzleLevelScreen>([](const BasePuzzleLevelScreen& level) {
    return orv::test::next_piece_move(*level.background_plane, level.photos.at("ticket_pieces"),
                                      "ticket_pieces", {607, 360});
});
const MiniGameSolved k_puzzle_whole = solved_when<BasePuzzleLevelScreen>(
    [](const BasePuzzleLevelScreen& level) { return level.photos.at("ticket_pieces").size() == 1; });
const MiniGameSolved k_rings_aligned = solved_when<RoundLevelScreen>([](const RoundLevelScreen& level) {
    return level.is_solved() && !level.circles.begin()->second->m_enabled;
});
const MiniGameSolved k_statue_whole = solved_when<StatueLevelScreen>(
    [](const StatueLevelScreen& level) { return level.placed_pieces.size() == level.pieces.size(); });
const MiniGameSolved k_dna_done = solved_when<BaseDNALevelScreen>(
    [](const BaseDNALevelScreen& level) { return level.items_panel->remaining_total() == 0; });

// The fifteen: the board as the stones lie (the home cell of the stone on each cell, 0 on the
// empty one), and the clicks that put it in order, found by a best-first search weighted toward
// the stones' distance from home (the shuffle leaves the board a few moves from order).
using FifteenBoard = std::array<int, 16>;

uint64_t packed(const FifteenBoard& board) {
    uint64_t key = 0;
    for (std::size_t cell = 0; cell < board.size(); ++cell)
        key |= uint64_t(board[cell]) << (4 * cell);
    return key;
}

FifteenBoard unpacked(uint64_t key) {
    FifteenBoard board{};
    for (std::size_t cell = 0; cell < board.size(); ++cell)
        board[cell] = int(key >> (4 * cell) & 0xF);
    return board;
}

int distance_home(const FifteenBoard& board) {
    int distance = 0;
    for (int cell = 0; cell < 16; ++cell) {
        const int home = board[std::size_t(cell)];
        if (home != 0)
            distance += std::abs(cell % 4 - home % 4) + std::abs(cell / 4 - home / 4);
    }
    return distance;
}

int empty_of(const FifteenBoard& board) {
    return int(std::find(board.begin(), board.end(), 0) - board.begin());
}

std::vector<int> cells_beside(int cell) {
    std::vector<int> cells;
    if (cell % 4 > 0)
        cells.push_back(cell - 1);
    if (cell % 4 < 3)
        cells.push_back(cell + 1);
    if (cell / 4 > 0)
        cells.push_back(cell - 4);
    if (cell / 4 < 3)
        cells.push_back(cell + 4);
    return cells;
}

// The cell of the first stone to click on the way to order; none when in order or out of reach.
std::optional<int> first_fifteen_click(const FifteenBoard& start) {
    struct Open {
        int cost, moves;
        uint64_t key;
        bool operator<(const Open& other) const { return cost > other.cost; }
    };
    constexpr int k_weight = 3;
    constexpr std::size_t k_most_boards = 1'000'000;
    const uint64_t first = packed(start);
    std::unordered_map<uint64_t, std::pair<uint64_t, int>> came_from{{first, {first, 0}}};  // before, moves
    std::priority_queue<Open> open;
    open.push({k_weight * distance_home(start), 0, first});
    while (!open.empty() && came_from.size() < k_most_boards) {
        const Open now = open.top();
        open.pop();
        const FifteenBoard board = unpacked(now.key);
        if (distance_home(board) == 0) {
            if (now.key == first)
                return std::nullopt;
            uint64_t at = now.key;
            while (came_from.at(at).first != first)
                at = came_from.at(at).first;
            // The stone clicked first lay where the empty cell is after its move.
            return empty_of(unpacked(at));
        }
        if (came_from.at(now.key).second < now.moves)
            continue;
        const int empty = empty_of(board);
        for (const int cell : cells_beside(empty)) {
            FifteenBoard next = board;
            std::swap(next[std::size_t(cell)], next[std::size_t(empty)]);
            const uint64_t key = packed(next);
            const auto known = came_from.find(key);
            if (known != came_from.end() && known->second.second <= now.moves + 1)
                continue;
            came_from[key] = {now.key, now.moves + 1};
            open.push({now.moves + 1 + k_weight * distance_home(next), now.moves + 1, key});
        }
    }
    ADD_FAILURE() << "no way found to put the fifteen in order";
    return std::nullopt;
}

const MiniGameMove k_fifteen_move = moves_on<FifteensLevelScreen>([](const FifteensLevelScreen& level)
                                                                     -> std::optional<orv::test::Move> {
    if (!level.input_enabled)
        return std::nullopt;
    FifteenBoard board{};
    for (const auto& [name, stone] : level.stones)
        board[std::size_t(stone.current)] = stone.original;
    const auto cell = first_fifteen_click(board);
    if (!cell)
        return std::nullopt;
    for (const auto& [name, stone] : level.stones)
        if (stone.current == *cell) {
            const auto point = orv::test::point_on(*stone.control);
            if (!point)
                return std::nullopt;
            return orv::test::Move{*point, *point};
        }
    return std::nullopt;
});
const MiniGameSolved k_fifteen_in_order = solved_when<FifteensLevelScreen>([](const FifteensLevelScreen& level) {
    return std::all_of(level.stones.begin(), level.stones.end(),
                       [](const auto& stone) { return stone.second.current == stone.second.original; });
});

// The tutorial's offer of help, taken (the offer comes again while its box is left unticked).
Stage prompt_stage(const std::string& name) {
    return {name, "Yes No Dialog", {at(k_dialog_paper, k_paper)}, {}, {}, {}, [](WindowApplication& app) {
                return click_on(app, "yes -n");
            }};
}

// Whether the cutscene's scene `scene` is there and shown: its backdrop visible.
bool scene_shown(const std::shared_ptr<orv::base_game::LayeredControls>& scene) {
    const auto backdrop = scene ? scene->find_control("background") : nullptr;
    return backdrop && backdrop->m_visible;
}

// A cutscene that waits for the player: its continue clicked once it shows.
Stage continued_cutscene(const std::string& name) {
    return {name,
            name,
            {},
            titled,
            {},
            {},
            [](WindowApplication& app) { return click_on(app, "continue -n"); },
            continue_shown};
}

// The objects left in the hidden-object level on top, or under what covers it; -1 without one.
int items_left(WindowApplication& app) {
    const auto level = in_stack<orv::ho_game::BaseHOLevelScreen>(app);
    return level ? int(level->items_left()) : -1;
}

// The stage `finding`, of a hidden-object level being played out, renamed `name` and ended once
// two more objects are found; then the player does `input`.
Stage a_few_found(Stage finding, const std::string& name, Input input) {
    finding.name = name;
    finding.input = std::move(input);
    const auto at_start = std::make_shared<int>(-1);
    finding.played_out = [at_start](WindowApplication& app) {
        const int left = items_left(app);
        if (*at_start < 0)
            *at_start = left;
        return left >= 0 && left + 2 <= *at_start;
    };
    return finding;
}

// The hidden-object screen `level_name` of the story level `level` played out, a few objects
// found first and the level then left by the level menu's map button: the map `map` counts what
// is left on its pin, and the pin brings the level back as it was left (`left` holds the count).
std::vector<Stage> left_and_entered_again(const std::string& level, const std::string& level_name,
                                          const std::string& map, const Rgb& paper, std::shared_ptr<int> left,
                                          uint32_t window) {
    std::vector<Stage> played = play_hidden_objects(level, level_name, window);
    const auto here = played[0].ready;
    std::vector<Stage> road = {played[0], a_few_found(played[1], level_name + "_a_few_found", {})};
    road.push_back({level_name + "_left", level, {k_level_bar}, {}, {},
                    [left](WindowApplication& app) { *left = items_left(app); },
                    [](WindowApplication& app) { return click_on(app, "map_menu -n"); }, here});
    road.push_back({map + "_" + level + "_left", map, {at(k_map_paper, paper)}, {}, {},
                    [level, left](WindowApplication& app) {
                        EXPECT_EQ(int(game(app).level_items_left(level)), *left);
                        EXPECT_TRUE(pending_pins(app).at(level));
                    },
                    [level](WindowApplication& app) { return click_pin(app, level); }});
    road.push_back({level_name + "_again", level, {k_level_bar, k_panel_column}, {}, {},
                    [left](WindowApplication& app) { EXPECT_EQ(items_left(app), *left); }, {}, here});
    road.push_back(played[1]);
    road.push_back(played[2]);
    return road;
}

std::vector<Stage> first_run(uint32_t window) {
    std::vector<Stage> road = new_player_stages(window, {});
    road.back().act = [](WindowApplication& app) { return click_on(app, "start_game -n"); };
    const std::vector<Stage> rest = {
        {"relaxed",
         k_question,
         {at(k_dialog_paper, k_paper)},
         {},
         {},
         {},
         [](WindowApplication& app) { return click_on(app, "no -n"); }},
        cutscene_stage("cutscene1", k_street),
        {"chapter_0",
         "chapter_0",
         {at(k_map_paper, k_chapter_0)},
         {},
         {},
         [](WindowApplication& app) {
             EXPECT_TRUE(game(app).m_is_relaxed_mode);
             // Only the first level needs no other before it, and all its screens exist.
             for (const auto& [level, pin] : game(app).m_chapter_screen->pending_pins())
                 EXPECT_EQ(pin->m_enabled, level == "level_1") << level;
         },
         [](WindowApplication& app) { return click_on(app, "main_menu -n"); }},
        {"menu_again",
         "Main Menu",
         {at({600, 600, {}}, k_sea)},
         {},
         {},
         {},
         [](WindowApplication& app) { return click_on(app, "start_game -n"); }},
        {"continue",
         k_question,
         {at(k_dialog_paper, k_paper)},
         {},
         {},
         {},
         [](WindowApplication& app) { return click_on(app, "yes -n"); }},
    };
    road.insert(road.end(), rest.begin(), rest.end());

    // The first level: its pin on the rebuilt map; the tutorial's offer taken, its two pages read.
    road.push_back(pin_stage("chapter_0_rebuilt", "chapter_0", k_chapter_0, "level_1"));
    road.push_back(prompt_stage("tutorial_prompt"));
    road.push_back(
        {"help_scrolling", "Help Screen", {k_help_paper}, help_written, {}, {}, [](WindowApplication& app) {
             return click_on(app, "next -n");
         }});
    road.push_back(help_stage("help_visibility"));
    // A few objects found, the level left by its map button and entered again by its pin: the map
    // counts what is left, and the level comes back as it was left.
    for (Stage& stage :
         left_and_entered_again("level_1", "ho_level_0", "chapter_0", k_chapter_0, std::make_shared<int>(0), window))
        road.push_back(std::move(stage));
    const auto append = [&road](std::vector<Stage> stages) {
        for (Stage& stage : stages)
            road.push_back(std::move(stage));
    };
    // The ticket put together, its torn pieces dragged onto each other.
    append(play_mini_game("level_1", "puzzle_level_0", window, k_puzzle_move, k_puzzle_whole));
    road.push_back(cutscene_stage("cutscene2", k_terminal));
    // Back on the map: the level done, the two that needed only it open, the rest still closed.
    road.push_back(pin_stage("chapter_0_level_1_done", "chapter_0", k_chapter_0, "level_2"));
    road.back().check = [](WindowApplication& app) {
        EXPECT_EQ(pending_pins(app),
                  (std::map<std::string, bool>{
                      {"level_2", true}, {"level_3", true}, {"level_4", false}, {"level_5", false}}));
    };
    road.back().ready = [](WindowApplication& app) {
        return pins_settled(app, {{"level_1", "default_end"}, {"level_2", "appear"}, {"level_3", "appear"}});
    };
    // The second level: the room's hidden objects, then its rings turned into line.
    append(play_hidden_objects("level_2", "la_1_ho_level", window));
    append(play_mini_game("level_2", "round_level_0", window,
                          moves_on<RoundLevelScreen>(orv::test::next_ring_click), k_rings_aligned));
    road.push_back(continued_cutscene("cutscene3"));
    road.push_back(pin_stage("chapter_0_level_2_done", "chapter_0", k_chapter_0, "level_3"));
    road.back().ready = [](WindowApplication& app) {
        return pins_settled(app, {{"level_2", "default_end"}});
    };
    // The third: the differences, after their help.
    road.push_back(prompt_stage("differences_prompt"));
    road.push_back(help_stage("help_differences"));
    append(play_mini_game("level_3", "differences_level_2", window,
                          k_difference_move, k_differences_placed));
    road.push_back(pin_stage("chapter_0_level_3_done", "chapter_0", k_chapter_0, "level_4"));
    road.back().check = [](WindowApplication& app) {
        EXPECT_EQ(pending_pins(app), (std::map<std::string, bool>{{"level_4", true}, {"level_5", false}}));
    };
    road.back().ready = [](WindowApplication& app) {
        return pins_settled(app, {{"level_3", "default_end"}, {"level_4", "appear"}});
    };
    // The fourth: the garage, whose tickets bring their help once its objects are found; then the
    // statue rebuilt.
    std::vector<Stage> garage = play_hidden_objects("level_4", "ho_level_1", window);
    Stage before_tickets = garage[1];
    before_tickets.name = "ho_level_1_before_tickets";
    // The last object found brings the tickets, and with them the tutorial's offer over the level.
    before_tickets.played_out = [](WindowApplication& app) {
        const auto level = in_stack<orv::ho_game::BaseHOLevelScreen>(app);
        return level && level->items_panel->find_item("ticket");
    };
    garage.insert(garage.begin() + 1,
                  {before_tickets, prompt_stage("tickets_prompt"), help_stage("help_tickets")});
    append(garage);
    append(play_mini_game("level_4", "statue_level_0", window,
                          moves_on<StatueLevelScreen>(orv::test::next_statue_drag), k_statue_whole));
    road.push_back(cutscene_stage("cutscene4", k_street));
    road.push_back(pin_stage("chapter_0_level_4_done", "chapter_0", k_chapter_0, "level_5"));
    road.back().ready = [](WindowApplication& app) {
        return pins_settled(app, {{"level_4", "default_end"}, {"level_5", "appear"}});
    };
    // The fifth: the DNA board after its help; its chains formed, the chapter ends by itself.
    road.push_back(prompt_stage("dna_prompt"));
    road.push_back(help_stage("help_dna"));
    append(play_mini_game("level_5", "dna_level_1", window,
                          moves_on<BaseDNALevelScreen>(orv::test::next_dna_click), k_dna_done));
    road.push_back(continued_cutscene("cutscene5"));
    road.push_back(dialog_stage("chapter_complete_dialog", window));
    road.push_back(continued_cutscene("cutscene6"));
    road.back().probes = {at(k_ground, k_airfield)};
    // The second chapter's first level entered, and the window closed once a few objects are found.
    road.push_back(pin_stage("chapter_1", "chapter_1", k_chapter_1, "level_6"));
    std::vector<Stage> painting = play_hidden_objects("level_6", "painting_level_1", window);
    painting.resize(2);
    painting[1] = a_few_found(painting[1], "painting_level_1_closed", {{window_close(window)}});
    road.insert(road.end(), painting.begin(), painting.end());
    return road;
}

bool journal_of(WindowApplication& app, const std::vector<std::string>& entries, const std::string& active) {
    return game(app).m_journal_entries == entries && game(app).m_active_journal_entry == active;
}

std::vector<Stage> second_run(uint32_t window) {
    std::vector<Stage> road = continued_game_stages(window);
    // The painting the first run left by closing the window: its pin counts the objects left.
    const auto left = std::make_shared<int>(-1);
    road.push_back(
        {"chapter_1", "chapter_1", {at(k_map_paper, k_chapter_1)}, {},
         {},
         [left](WindowApplication& app) {
             *left = int(game(app).level_items_left("level_6"));
             EXPECT_GT(*left, 0) << "the painting closed in the first run counts no objects left";
         },
         [](WindowApplication& app) { return click_on(app, "journal -n"); }});
    road.push_back(
        {"journal",
         "Journal",
         {{60, 600, k_paper}},
         {},
         {},
         [](WindowApplication& app) {
             const auto journal = top<orv::ho_game::JournalScreen>(app);
             ASSERT_TRUE(journal);
             for (const std::string entry : {"vesk", "pellam", "belcaro", "grail", "cloisters", "dorvanis"})
                 EXPECT_TRUE(journal->journal_controls->find_control(entry + " -n")->m_visible) << entry;
             EXPECT_FALSE(journal->journal_controls->find_control("sorvell -n")->m_visible);
             EXPECT_TRUE(journal->journal_controls->find_control("dorvanis -c")->m_visible);
             EXPECT_FALSE(journal->journal_controls->find_control("vesk -c")->m_visible);
         },
         [](WindowApplication& app) { return click_on(app, "map_menu -n"); },
         [](WindowApplication& app) {
             return journal_of(app, {"vesk", "pellam", "belcaro", "grail", "cloisters", "dorvanis"},
                               "dorvanis");
         }});
    // The second chapter's first level (a painting), the cutscene after it, then the level it
    // opens together with the photos: a scene in Colombia and its picture.
    const auto append = [&road](std::vector<Stage> stages) {
        for (Stage& stage : stages)
            road.push_back(std::move(stage));
    };
    road.push_back(pin_stage("chapter_1_level_6", "chapter_1", k_chapter_1, "level_6"));
    // The painting as the window's close left it, then played out.
    std::vector<Stage> painting = play_hidden_objects("level_6", "painting_level_1", window);
    painting[0].check = [left](WindowApplication& app) {
        EXPECT_EQ(items_left(app), *left);
        const auto level = top<orv::ho_game::BaseHOLevelScreen>(app);
        ASSERT_TRUE(level);
        EXPECT_FALSE(level->found_items.empty()) << "the painting starts anew";
    };
    append(painting);
    road.push_back(cutscene_stage("cutscene7", k_airfield));
    road.push_back(pin_stage("chapter_1_level_6_done", "chapter_1", k_chapter_1, "level_7"));
    road.back().check = [](WindowApplication& app) {
        const auto pins = pending_pins(app);
        EXPECT_EQ(pins.count("level_6"), 0u);
        EXPECT_TRUE(pins.at("level_7"));
        EXPECT_TRUE(pins.at("level_8"));
        EXPECT_FALSE(pins.at("level_9"));
    };
    road.back().ready = [](WindowApplication& app) {
        return pins_settled(app, {{"level_6", "default_end"}, {"level_7", "appear"}, {"level_8", "appear"}});
    };
    // The photos passed over: the tutorial's offer declined, then the cheat's skip, a right click
    // and "yes" to the prompt.
    road.push_back({"photos_prompt", "Yes No Dialog", {at(k_dialog_paper, k_paper)}, {}, {}, {},
                    [](WindowApplication& app) { return click_on(app, "no -n"); }});
    road.push_back({"photos_level_0", "level_7", {k_level_bar}, {}, right_click(window, 600, 400), {}, {},
                    [](WindowApplication& app) { return level_on_top(app, "photos_level_0"); }});
    road.push_back({"skip_prompt", k_question, {}, {}, {}, {}, [](WindowApplication& app) {
                        return click_on(app, "yes -b");
                    }});
    road.push_back(pin_stage("chapter_1_level_7_done", "chapter_1", k_chapter_1, "level_8"));
    road.back().ready = [](WindowApplication& app) {
        return pins_settled(app, {{"level_7", "default_end"}});
    };
    append(play_hidden_objects("level_8", "ho_level_5", window));
    append(play_hidden_objects("level_8", "colombia_picture_ho_level", window));
    // The last scene of the eighth level frees the ninth, whose opening cutscene comes before the map.
    road.push_back(continued_cutscene("cutscene8"));
    road.back().probes = {at(k_ground, k_forest)};
    road.push_back(pin_stage("chapter_1_level_8_done", "chapter_1", k_chapter_1, "level_9"));
    road.back().check = [](WindowApplication& app) {
        EXPECT_EQ(pending_pins(app), (std::map<std::string, bool>{{"level_9", true}, {"level_10", false}}));
        EXPECT_EQ(game(app).m_active_journal_entry, "colombia");
    };
    road.back().ready = [](WindowApplication& app) {
        return pins_settled(app, {{"level_8", "default_end"}, {"level_9", "appear"}});
    };
    append(play_hidden_objects("level_9", "ho_level_5", window));
    road.push_back(cutscene_stage("cutscene9", k_colombia));
    road.push_back(pin_stage("chapter_1_level_9_done", "chapter_1", k_chapter_1, "level_10"));
    road.back().ready = [](WindowApplication& app) {
        return pins_settled(app, {{"level_9", "default_end"}, {"level_10", "appear"}});
    };
    // The chapter's last level: a scene in Colombia, then the fifteen put in order; its cutscene of
    // two scenes, and the chapter ends by itself.
    append(play_hidden_objects("level_10", "ho_level_4", window));
    append(play_mini_game("level_10", "fifteens_level_0", window, k_fifteen_move, k_fifteen_in_order));
    road.push_back(cutscene_stage("cutscene10", k_forest));
    road.back().ready = [](WindowApplication& app) {
        const auto cutscene = top<orv::ho_game::CommonScenarioScreen>(app);
        return cutscene && scene_shown(cutscene->first_scene()) && !scene_shown(cutscene->second_scene());
    };
    road.push_back(continued_cutscene("cutscene10_scene_2"));
    road.back().screen = "cutscene10";
    road.back().probes = {at(k_ground, k_forest)};
    road.back().ready = [](WindowApplication& app) {
        const auto cutscene = top<orv::ho_game::CommonScenarioScreen>(app);
        return cutscene && !scene_shown(cutscene->first_scene()) && scene_shown(cutscene->second_scene()) &&
               continue_shown(app);
    };
    road.push_back(dialog_stage("chapter_complete_dialog", window));
    road.back().check = [](WindowApplication& app) {
        EXPECT_TRUE(pending_pins(app).empty()) << "the chapter ended with levels left";
        EXPECT_EQ(game(app).m_current_chapter_name, "chapter_1");
    };
    // The third chapter's first level: London and its picture.
    road.push_back(cutscene_stage("cutscene11", k_airfield));
    road.push_back(pin_stage("chapter_2", "chapter_2", k_chapter_2, "level_11"));
    append(play_hidden_objects("level_11", "ho_level_london", window));
    append(play_hidden_objects("level_11", "london_picture_ho_level", window));
    append(end_chapter("chapter_2", k_chapter_2, window));
    // The fourth chapter's first level: the castle and the picture of the city, the cutscene after.
    road.push_back(cutscene_stage("cutscene15", k_train_station));
    road.push_back(pin_stage("chapter_3", "chapter_3", k_chapter_3, "level_16"));
    append(play_hidden_objects("level_16", "ho_level_14", window));
    append(play_hidden_objects("level_16", "la_picture_ho_level", window));
    road.push_back(cutscene_stage("cutscene16", k_castle_night));
    append(end_chapter("chapter_3", k_chapter_3, window));
    for (Stage& stage : end_chapter("chapter_4", k_chapter_4, window, true))
        road.push_back(std::move(stage));
    road.push_back({"menu_with_bonus",
                    "Main Menu",
                    {{600, 600, k_sea}},
                    {},
                    {},
                    [](WindowApplication& app) {
                        EXPECT_TRUE(game(app).m_is_freeplay_mode_available);
                        EXPECT_EQ(game(app).m_current_chapter_name, "");
                    },
                    [](WindowApplication& app) { return click_on(app, "bonus -n"); }});
    road.push_back({"freeplay_chapter_0",
                    "freeplay_chapter_0",
                    {at(k_map_paper, k_freeplay)},
                    {},
                    {},
                    {},
                    [](WindowApplication& app) { return click_on(app, "more -n"); }});
    road.push_back({"freeplay_chapter_1",
                    "freeplay_chapter_1",
                    {at(k_map_paper, k_freeplay)},
                    {},
                    {},
                    {},
                    [](WindowApplication& app) { return click_on(app, "main_menu -n"); }});
    // A timed game now: the first chapter's clock is three seconds long.
    road.push_back(
        {"menu_after_free_play", "Main Menu", {{600, 600, k_sea}}, {}, {}, {}, [](WindowApplication& app) {
             return click_on(app, "start_game -n");
         }});
    road.push_back(
        {"timed", k_question, {at(k_dialog_paper, k_paper)}, {}, {}, {}, [](WindowApplication& app) {
             return click_on(app, "yes -n");
         }});
    road.push_back({"cutscene1_skipped",
                    "cutscene1",
                    {at(k_ground, k_street)},
                    titled,
                    {},
                    {},
                    [](WindowApplication& app) { return click_on(app, "skip_it -n"); }});
    road.push_back(
        {"counting_down", "chapter_0", {at(k_map_paper, k_chapter_0)}, {}, {}, [](WindowApplication& app) {
             EXPECT_FALSE(game(app).m_is_relaxed_mode);
             EXPECT_LE(game(app).m_timer, 3.0f);
         }});
    road.push_back(dialog_stage("time_is_up", window));
    road.push_back(cutscene_stage("cutscene1_again", k_street, {{window_close(window)}}));
    road.back().screen = "cutscene1";
    return road;
}

// The folders the story's runs share.
const RunFolders k_story("story_run");

std::vector<Stage> developer_chapter_run(uint32_t window) {
    std::vector<Stage> road = new_player_stages(window, {});
    road.back().act = [](WindowApplication& app) { return click_on(app, "start_game -n"); };
    road.push_back(
        {"relaxed", k_question, {at(k_dialog_paper, k_paper)}, {}, {}, {}, [](WindowApplication& app) {
             return click_on(app, "no -n");
         }});
    road.push_back({"universal_chapter",
                    "universal_chapter",
                    {at(k_map_paper, k_freeplay)},
                    {},
                    {},
                    [](WindowApplication& app) { EXPECT_TRUE(pending_pins(app).at("level_uw")); },
                    [](WindowApplication& app) { return click_pin(app, "level_uw"); }});
    for (Stage& stage : play_hidden_objects("level_uw", "ho_level_underwater", window))
        road.push_back(std::move(stage));
    road.push_back({"universal_chapter_level_done",
                    "universal_chapter",
                    {at(k_map_paper, k_freeplay)},
                    {},
                    {{window_close(window)}},
                    [](WindowApplication& app) {
                        const auto pins = pending_pins(app);
                        EXPECT_EQ(pins.count("level_uw"), 0u);
                        EXPECT_TRUE(pins.at("level_yacht"));
                    }});
    return road;
}

// Each run is a process of its own, as a player starts the program again: the single-instance
// lock of a run is held until its process ends.
TEST(StoryRunTest, FirstRunANewRelaxedGameThroughTheFirstChapterToTheSecondMap) {
    make_program_folder(k_story.program);
    Player first(k_story.shared, first_run);
    expect_played(k_story, first);
    EXPECT_TRUE(fs::exists(k_story.user + "profile_0.profile"));
    if (!testing::Test::HasFailure())
        keep_saves(k_story);
}

// Needs the saves the first run kept.
TEST(StoryRunTest, SecondRunThroughTheStoryToFreePlayThenATimedGameThatRunsOut) {
    make_program_folder(k_story.program);
    ASSERT_TRUE(take_saves(k_story.name, k_story));
    const std::string& user = k_story.user;
    ASSERT_TRUE(fs::exists(user + "profile_0.profile")) << "the first run has not left its player";

    // The first chapter's clock, in minutes, made three seconds long in the player's options.
    const std::string options_path = user + "game.dat";
    ASSERT_TRUE(fs::exists(options_path));
    orv::base_game::OptionsFile options;
    {
        std::ifstream in(options_path, std::ios::binary);
        options.load(in);
    }
    options.get_float_parameter("game.chapter_0_timer", 30.0f)->value = 0.05f;
    std::ostringstream written;
    options.save(written);
    orv::test::write_file(options_path, written.str());

    Player second(k_story.shared, second_run, 100);
    bool profile_checked = false;
    const auto read_profile_back = [&](WindowApplication& app) {
        auto& real = *app.m_game_screen;
        real.m_journal_entries.clear();
        real.m_is_freeplay_mode_available = false;
        ReadBack read_back(real);
        orv::base_game::Profile profile(L"", &read_back);
        std::ifstream in(user + "profile_0.profile", std::ios::binary);
        profile.load(in);
        EXPECT_TRUE(read_back.read);
        EXPECT_TRUE(real.m_is_freeplay_mode_available);
        EXPECT_EQ(real.m_current_chapter_name, "chapter_0");
        EXPECT_FALSE(real.m_is_relaxed_mode);
        EXPECT_EQ(real.m_journal_entries, (std::vector<std::string>{"vesk", "pellam"}));
        profile_checked = true;
    };
    expect_played(k_story, second, read_profile_back);
    EXPECT_TRUE(profile_checked);
}

// A program folder of its own, its developer options asking for the developer chapter.
TEST(StoryRunTest, TheDeveloperChapterOffersTheWreckWhichIsPlayedOutByClicks) {
    const RunFolders folders("developer_chapter_run");
    make_program_folder(folders.program, developer_chapter_on);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Player player(folders.shared, developer_chapter_run);
    expect_played(folders, player);
}

}  // namespace
