/*
 * Plays the sliding puzzle of fifteen stones on a four by four board. FifteenWorld reads the
 * running level into a Board, a plain array the helpers can slide and compare, and saved_board
 * turns such an array into a state the level can load. Cells are numbered from the bottom left,
 * row by row upwards, so a higher row means a smaller y. Stones are moved by cursor drags or
 * clicks, after which the tests check cells, positions and sounds. A solved or skipped board locks
 * and plays a note, and the level is won when the note ends.
 */
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/FifteensLevelScreen.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelRig.h"
#include "MiniGameWorld.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;
using Position = FifteensLevelScreen::Position;

std::string stone(int32_t home) {
    return "stone_" + std::to_string(home);
}

// A board as a saved state keeps it: the home cell of the stone on each cell, 0 on the empty one.
using Board = std::array<int32_t, 16>;

// Each stone lies on its home cell and cell 0 is empty. Homes start at 1, so 0 cannot be mistaken
// for a stone.
constexpr Board k_solved = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Writes the same layout as save_state: a "pieces" list with "current" before "original" in each
// entry, then "empty". The board must hold exactly one 0, because the count is written as 15
// whatever the array contains.
std::shared_ptr<base_game::Parameter> saved_board(const Board& board) {
    auto state = std::make_shared<base_game::Parameter>("fifteens_level_0");
    auto pieces = std::make_shared<base_game::Parameter>("pieces", "15");
    int32_t empty = 0;
    for (int32_t cell = 0; cell < 16; ++cell) {
        if (board[cell] == 0) {
            empty = cell;
            continue;
        }
        auto name = std::make_shared<base_game::Parameter>("name", stone(board[cell]));
        name->parameters().push_back(std::make_shared<base_game::Parameter>("current", cell));
        name->parameters().push_back(std::make_shared<base_game::Parameter>("original", board[cell]));
        pieces->parameters().push_back(name);
    }
    state->parameters().push_back(pieces);
    state->parameters().push_back(std::make_shared<base_game::Parameter>("empty", empty));
    return state;
}

// The board with the empty cell moved into `to` (a neighbour).
Board slide(Board board, int32_t to) {
    // Does not check that `to` is a neighbour; that is up to the caller. slide(k_solved, 1) puts
    // stone 1 on cell 0 and leaves cell 1 empty.
    const auto empty = std::find(board.begin(), board.end(), 0) - board.begin();
    std::swap(board[static_cast<std::size_t>(empty)], board[static_cast<std::size_t>(to)]);
    return board;
}

// Left and right are limited by the column and the other two by the range 0 to 15. Cell 3 gives 2
// and 7 but not 4, which lies at the far end of the next row.
std::vector<int32_t> neighbours(int32_t cell) {
    std::vector<int32_t> next;
    if (cell % 4 > 0)
        next.push_back(cell - 1);
    if (cell % 4 < 3)
        next.push_back(cell + 1);
    if (cell >= 4)
        next.push_back(cell - 4);
    if (cell < 12)
        next.push_back(cell + 4);
    return next;
}

struct FifteenWorld : test::MiniGameWorld<FifteensLevelScreen> {
    explicit FifteenWorld(const std::shared_ptr<base_game::Parameter>& state = nullptr)
        : MiniGameWorld("level_10", state) {}

    base_game::DraggingControl& control(int32_t home) { return *level->stones.at(stone(home)).control; }
    Position at(int32_t home) {
        return {control(home).local_transform().e41, control(home).local_transform().e42};
    }
    int32_t cell_of(int32_t home) const { return level->stones.at(stone(home)).current; }
    Board board() const {
        // Starts all zero, so the cell no stone writes to keeps the 0 that marks it empty. The
        // level's empty_cell is not consulted, which lets the shuffle test compare the two.
        Board board{};
        for (const auto& [name, s] : level->stones)
            board[static_cast<std::size_t>(s.current)] = s.original;
        return board;
    }
    // The cursor on the stone's picture: pressed, moved by each step in turn, released.
    void drag(int32_t home, const std::vector<Position>& steps, std::vector<Position>* seen = nullptr) {
        // The point is found once, and each step is an offset from it, not from the step before:
        // {40, 0} followed by {-20, 0} ends 20 pixels left of the press.
        const auto from = LevelRig::point_on(*control(home).children().front());
        ASSERT_TRUE(from);
        const auto send = [&](user_interface::MessageType type, float dx, float dy) {
            test::send(rig.world, type, static_cast<int32_t>(from->x + dx),
                       static_cast<int32_t>(from->y + dy));
        };
        send(user_interface::mt_cursor_move, 0, 0);
        send(user_interface::mt_left_button_down, 0, 0);
        Position last{0, 0};
        for (const Position& step : steps) {
            send(user_interface::mt_cursor_move, step.x, step.y);
            // Recorded with the button still down, so these are positions during the drag, before
            // the release settles the stone.
            if (seen)
                seen->push_back(at(home));
            last = step;
        }
        send(user_interface::mt_left_button_up, last.x, last.y);
    }
    void click(int32_t home) { rig.click_on(*control(home).children().front()); }
    // Counts releases and clicks on stones, whether or not the stone moved, and on a locked board
    // too.
    std::size_t knocks() const {
        return std::count(rig.sounds().begin(), rig.sounds().end(), "statue_piece_0.wav");
    }
    bool note_playing() const { return level->find_animation("note")->playing; }
};

// Every stone's control stands where its cell is, counted from its home in the layer.
void expect_stones_on_their_cells(FifteenWorld& world, const std::map<std::string, Position>& homes) {
    for (const auto& [name, s] : world.level->stones) {
        SCOPED_TRACE(name);
        const Position& home = homes.at(name);
        // Cells are 88 pixels apart. Rows grow upwards against y, so the row difference is taken
        // the other way round from the column's. Stone 5 on cell 1 gives 5 / 4 - 1 / 4 = 1, which
        // puts it 88 pixels below its home.
        EXPECT_EQ(s.control->local_transform().e41,
                  home.x + static_cast<float>(s.current % 4 - s.original % 4) * 88);
        EXPECT_EQ(s.control->local_transform().e42,
                  home.y + static_cast<float>(s.original / 4 - s.current / 4) * 88);
    }
}

std::map<std::string, Position> layer_homes(FifteenWorld& world) {
    // A solved board restored puts every stone home; built aside and never shown, it never ends.
    const auto solved = world.rig.make<FifteensLevelScreen>("level_10");
    solved->build_scene(saved_board(k_solved));
    std::map<std::string, Position> homes;
    for (const auto& [name, s] : solved->stones)
        homes[name] = {s.control->local_transform().e41, s.control->local_transform().e42};
    return homes;
}

TEST(FifteensLevelScreenTest, TheDirectionToTheEmptyCellKeepsToTheBoard) {
    FifteenWorld world;
    struct Case {
        int32_t from, empty, direction;
    };
    // Seen from the stone, 1 means the empty cell is above, 2 right, 3 below, 4 left and 0 not
    // adjacent. Cell 5 has the neighbours 9, 6, 1 and 4.
    const Case cases[] = {
        {5, 9, 1},  {5, 6, 2}, {5, 1, 3},
        {5, 4, 4},  {7, 8, 0},  // the right column does not wrap into the next row
        {4, 3, 0},              // nor the left one into the row below
        {5, 10, 0}, {5, 7, 0}, {5, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.empty));
        world.level->stones.at("stone_1").current = c.from;
        world.level->empty_cell = c.empty;
        EXPECT_EQ(world.level->direction_to_empty("stone_1"), c.direction);
    }
    EXPECT_EQ(world.level->direction_to_empty("stone_99"), 0);
}

TEST(FifteensLevelScreenTest, SeededShufflesLeaveAtMostEightHomeOnASolvableBoard) {
    FifteenWorld world;
    const auto homes = layer_homes(world);
    for (const unsigned seed : {1u, 2u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        auto level = world.rig.make<FifteensLevelScreen>("level_10");
        std::srand(seed);
        level->build_scene(nullptr);
        // Lets the world's helpers read the level just built, although it is never pushed on the
        // screen.
        world.level = level;
        ASSERT_EQ(level->stones.size(), 15u);
        EXPECT_LE(std::count_if(level->stones.begin(), level->stones.end(),
                                [](const auto& e) { return e.second.current == e.second.original; }),
                  8);
        expect_stones_on_their_cells(world, homes);
        // Reachable from the solved board: the permutation's parity is the empty cell's distance's.
        Board board = world.board();
        EXPECT_EQ(board[static_cast<std::size_t>(level->empty_cell)], 0);
        int swaps = 0;
        for (std::size_t i = 0; i < board.size(); ++i)
            while (board[i] != static_cast<int32_t>(i)) {
                // The inner index is read before the swap, so the value moves to its own cell and
                // stays there. Each swap brings at least one more value home, and so the loop
                // ends.
                std::swap(board[i], board[static_cast<std::size_t>(board[i])]);
                ++swaps;
            }
        // A move swaps the empty cell with a neighbour, which flips both the parity of the
        // permutation and that of the empty cell's column plus row. Both are even when solved, so
        // they agree on every reachable board. With stone 1 on cell 0 and cell 1 empty, one swap
        // restores the order and 1 % 4 + 1 / 4 = 1.
        EXPECT_EQ(swaps % 2, (level->empty_cell % 4 + level->empty_cell / 4) % 2);
    }
}

TEST(FifteensLevelScreenTest, ADragKeepsToItsLineForOneCellAndTheReleaseSolvesTheBoard) {
    // Stone 1 sits on cell 0; cell 1 is empty.
    FifteenWorld world(saved_board(slide(k_solved, 1)));
    const Position start = world.at(1);
    std::vector<Position> seen;
    // Only the way from cell 0 to cell 1 is open, so y is held and the x offset is kept between 0
    // and 88: 40 stays, 150 and 200 become 88, and -20 becomes 0.
    world.drag(1, {{40, -30}, {150, 20}, {-20, 0}, {200, 200}}, &seen);
    const std::vector<Position> expected = {
        {start.x + 40, start.y}, {start.x + 88, start.y}, {start.x, start.y}, {start.x + 88, start.y}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].x, expected[i].x) << i;
        EXPECT_EQ(seen[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(world.cell_of(1), 1);
    EXPECT_EQ(world.level->empty_cell, 0);
    EXPECT_EQ(world.knocks(), 1u);
    EXPECT_TRUE(world.note_playing());
    EXPECT_FALSE(world.level->input_enabled);

    // Solved: a stone next to the empty cell no longer moves.
    const Position stone_4 = world.at(4);
    world.drag(4, {{0, 60}});
    EXPECT_EQ(world.at(4).x, stone_4.x);
    EXPECT_EQ(world.at(4).y, stone_4.y);
    EXPECT_EQ(world.cell_of(4), 4);
    EXPECT_EQ(world.knocks(), 2u);

    // 1.3 seconds still fall within the note, while 1.3 + 0.4 = 1.7 lie past its end.
    world.rig.run(1.3f);
    EXPECT_FALSE(world.level->level_done) << "completes when the note ends";
    world.rig.run(0.4f);
    test::expect_won_and_back_on_the_map(world.rig, *world.level);
}

TEST(FifteensLevelScreenTest, AClickMovesAStoneNextToTheEmptyCellAndOnlySoundsOnAnother) {
    // Cell 1 empty, stone 1 on cell 0.
    FifteenWorld world(saved_board(slide(k_solved, 1)));
    const Position stone_5 = world.at(5);
    world.click(5);  // above the empty cell: moves down
    EXPECT_EQ(world.at(5).x, stone_5.x);
    EXPECT_EQ(world.at(5).y, stone_5.y + 88);
    EXPECT_EQ(world.cell_of(5), 1);
    EXPECT_EQ(world.level->empty_cell, 5);
    const Position stone_2 = world.at(2);
    world.click(2);  // no longer next to the empty cell
    EXPECT_EQ(world.at(2).x, stone_2.x);
    EXPECT_EQ(world.at(2).y, stone_2.y);
    // Cell 2 borders 1, 3 and 6 and the empty cell is now 5, so the stone stays put but still
    // knocks.
    EXPECT_EQ(world.cell_of(2), 2);
    EXPECT_EQ(world.knocks(), 2u);
    EXPECT_TRUE(world.level->input_enabled);
    EXPECT_FALSE(world.note_playing());
}

TEST(FifteensLevelScreenTest, ASkipPlaysTheNoteWithTheStonesAsTheyLieAndCompletesOnce) {
    FifteenWorld world;
    const Board before = world.board();
    world.level->skip_level();
    EXPECT_TRUE(world.note_playing());
    EXPECT_FALSE(world.level->input_enabled);
    // A second skip during the note must neither restart it nor add another end, so the times
    // below count from the first.
    world.level->skip_level();
    world.rig.run(1.3f);
    EXPECT_FALSE(world.level->level_done);
    world.rig.run(0.4f);
    EXPECT_EQ(world.board(), before);
    test::expect_won_and_back_on_the_map(world.rig, *world.level);
}

TEST(FifteensLevelScreenTest, TheBoardSurvivesSaveAndLoadWithoutCompleting) {
    FifteenWorld world;
    const Board shuffled = world.board();
    const int32_t empty = world.level->empty_cell;
    const auto state = world.level->save_state();
    const auto pieces = state->find_child("pieces");
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->value(), "15");
    ASSERT_EQ(pieces->parameters().size(), 15u);
    std::vector<std::string> names;
    for (const auto& entry : pieces->parameters()) {
        EXPECT_EQ(entry->name(), "name");
        names.push_back(entry->value());
        const auto& s = world.level->stones.at(entry->value());
        ASSERT_EQ(entry->parameters().size(), 2u);
        EXPECT_EQ(entry->parameters()[0]->name(), "current");
        EXPECT_EQ(entry->parameters()[0]->value(), std::to_string(s.current));
        EXPECT_EQ(entry->parameters()[1]->name(), "original");
        EXPECT_EQ(entry->parameters()[1]->value(), std::to_string(s.original));
    }
    // Names are ordered as strings, so stone_10 to stone_15 come between stone_1 and stone_2.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "in name order";
    ASSERT_NE(state->find_child("empty"), nullptr);
    EXPECT_EQ(state->find_child("empty")->value(), std::to_string(empty));

    const auto homes = layer_homes(world);
    world.enter(state);
    EXPECT_EQ(world.board(), shuffled);
    EXPECT_EQ(world.level->empty_cell, empty);
    expect_stones_on_their_cells(world, homes);
    // Long enough for a note to start and finish, so a restored board that is not solved has to
    // leave the level open all that time.
    world.rig.run(2.0f);
    EXPECT_TRUE(world.level->input_enabled);
    EXPECT_FALSE(world.note_playing());
}

// Saved while the note played, then built again from the saved state: the stones lock at once,
// the note plays once the level is shown and the level ends once at its end.
TEST(FifteensLevelScreenTest, ABoardSavedSolvedLocksAndPlaysTheNoteOnceShown) {
    FifteenWorld world;
    ASSERT_NO_FATAL_FAILURE(world.enter_watched(saved_board(k_solved)));
    EXPECT_FALSE(world.level->input_enabled);
    const Position stone_4 = world.at(4);
    world.drag(4, {{0, 60}});  // next to the empty cell, but locked
    EXPECT_EQ(world.at(4).y, stone_4.y);
    // The stones are locked as soon as the level is entered, while the note is looked for one
    // frame later.
    world.rig.frames(1);
    EXPECT_TRUE(world.note_playing());
    world.level->skip_level();  // the note is under way: no second end
    world.rig.run(1.3f);
    EXPECT_FALSE(world.level->level_done) << "completes when the note ends";
    world.rig.run(0.4f);
    test::expect_won_and_back_on_the_map(world.rig, *world.level);
}

TEST(FifteensLevelScreenTest, AScrambledBoardIsSolvedByClicksFromASearch) {
    // Six moves of the empty cell from the solved board, none undoing the last.
    Board board = k_solved;
    int32_t empty = 0, previous = -1;
    std::srand(11);
    for (int move = 0; move < 6; ++move) {
        std::vector<int32_t> next = neighbours(empty);
        // Removes the cell just left, or nothing on the first turn, when previous is -1. Every
        // cell has at least two neighbours, so one choice remains and the modulo below never
        // divides by zero.
        std::erase(next, previous);
        const int32_t to = next[static_cast<std::size_t>(std::rand()) % next.size()];
        board = slide(board, to);
        previous = empty;
        empty = to;
    }
    FifteenWorld world(saved_board(board));
    ASSERT_EQ(world.board(), board);

    // Breadth first over boards: the stones to click, in order.
    std::map<Board, std::pair<Board, int32_t>> came_from;  // board -> (before, stone clicked)
    std::deque<Board> queue = {board};
    // The start is entered as its own predecessor, so it counts as seen and is not queued again.
    came_from[board] = {board, 0};
    while (!queue.empty() && !came_from.count(k_solved)) {
        const Board now = queue.front();
        queue.pop_front();
        const int32_t hole = static_cast<int32_t>(std::find(now.begin(), now.end(), 0) - now.begin());
        for (const int32_t cell : neighbours(hole)) {
            const Board after = slide(now, cell);
            // emplace succeeds only for a board not seen before, so each board keeps its first and
            // therefore shortest way back. The value at `cell` is the stone that slides into the
            // hole, named by its home as click expects.
            if (came_from.emplace(after, std::pair{now, now[static_cast<std::size_t>(cell)]}).second)
                queue.push_back(after);
        }
    }
    ASSERT_TRUE(came_from.count(k_solved));
    std::vector<int32_t> clicks;
    // Follows the chain back from the solved board and inserts at the front, which gives the
    // playing order. At most six clicks result, as the start is six moves away.
    for (Board at = k_solved; at != board; at = came_from[at].first)
        clicks.insert(clicks.begin(), came_from[at].second);

    for (const int32_t home : clicks)
        world.click(home);
    EXPECT_EQ(world.board(), k_solved);
    EXPECT_TRUE(world.note_playing());
    world.rig.run(1.6f);
    test::expect_won_and_back_on_the_map(world.rig, *world.level);
}

}  // namespace
}  // namespace orv::ho_game
