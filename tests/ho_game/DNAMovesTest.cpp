// The play of the DNA board by clicks: the selection, the route and chain previews, moves, the
// chains that count entries down, the new cells after a move and the board-full question.
#include "orv/base_game/Animation.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/YesNoDialogScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/DNAPathFinder.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "DNABoard.h"
#include "LevelRig.h"

namespace orv::ho_game {
namespace {

using base_game::MaskedControl;
using test::DNAEntry;
using test::DNAPoint;

// A board whose new attempts list one target and show a photo keyed to it.
class MovesLevel : public BaseDNALevelScreen {
public:
    // The board name "dna_level_1" also goes to test::dna_board in enter_board, so change the two
    // together.
    MovesLevel(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game)
        : BaseDNALevelScreen(context, level_id, "dna_level_1", game) {}
    // These values belong to a new attempt, not to the board a test enters: enter_board supplies
    // its own entries. The target {2, 7, 3} therefore shows up as "cell_b/7/3" only after "yes" to
    // the board-full question.
    void setup_stage() override { set_up_stage({{2, 7, 3}}, {{1, "stage1"}}); }
};

// Row-major index into the ten-wide board, so (2, 5) gives 52. Nothing checks the range: an x of
// 10 would land on the first column of the next row.
int32_t at(DNAPoint p) {
    return p.x + 10 * p.y;
}

// A story game in "chapter_0" without the help offer, whose level "level_1" is a scripted board. The
// map's one pin, "level_5", stays locked, so the chapter goes on after the level ends.
struct DNARig : test::LevelRig {
    DNARig() {
        use_chapter_map();
        world.game->m_need_help_promt = false;
        world.game->m_need_help_screen = false;
    }

    // The level on top, entered from a board with `entries` and no cells.
    std::shared_ptr<MovesLevel> enter_board(const std::vector<DNAEntry>& entries) {
        auto level = make<MovesLevel>("level_1");
        enter(level, test::dna_board("dna_level_1", entries));
        return level;
    }

    // The cursor over the middle of `control`.
    void hover(const user_interface::BaseControl& control) {
        // A control with no point to hit fails the assertion, which returns from this helper only;
        // the calling test still runs on. The coordinates are cut to whole numbers for the
        // message.
        const auto point = point_on(control);
        ASSERT_TRUE(point);
        test::send(world, user_interface::mt_cursor_move, static_cast<int32_t>(point->x),
                   static_cast<int32_t>(point->y));
    }

    size_t plays_of(const std::string& sound) const {
        // Counts over the whole sound log of the rig, so a test interested in one action has to
        // subtract the count taken before it.
        return static_cast<size_t>(std::count(sounds().begin(), sounds().end(), sound));
    }
};

TEST(DNAMovesTest, GhostsShowTheRouteButItsStartAndGoWithTheNextCellEntered) {
    DNARig rig;
    const auto level = rig.enter_board({{"cell_a", 6, 1}});
    level->create_cell(1, {2, 2});
    // (0, 0) walled in: below, right and right-below are taken.
    level->create_cell(2, {0, 1});
    level->create_cell(3, {1, 0});
    level->create_cell(4, {1, 1});
    rig.click_on(*level->cell_at({2, 2}));
    EXPECT_EQ(level->selected_cell, level->cell_at({2, 2}));
    EXPECT_EQ(rig.sounds().back(), "beep_1.wav");

    // Goes through a real cursor message, while the cases further down call on_empty_cell_enter
    // directly.
    rig.hover(*level->empty_cells.at(at({2, 5})));
    ASSERT_EQ(level->pathway.size(), 3u);
    // Ghosts are kept in the path finder's order, from the target back to the start, with the
    // start itself left out. From (2, 2) to (2, 5) the route has four points, hence three ghosts.
    const DNAPoint route[] = {{2, 5}, {2, 4}, {2, 3}};
    // Each ghost stands still at the frame marked "pathway" in the selected cell's animation, so
    // its time must equal the marker's and it must not be playing.
    const float ghost_time = level->selected_cell->m_animation_instance->animation->marker_time("pathway");
    for (size_t i = 0; i < 3; ++i) {
        const auto& ghost = *level->pathway[i];
        EXPECT_EQ(ghost.parent(), level->empty_cells.at(at(route[i])).get()) << i;
        EXPECT_FALSE(ghost.m_enabled);
        EXPECT_EQ(ghost.m_alignment, 0x12);
        EXPECT_EQ(ghost.m_animation_instance->time, ghost_time);
        EXPECT_FALSE(ghost.m_animation_instance->playing);
    }
    // The single child is the selected cell itself; a ghost here would make it two.
    EXPECT_EQ(level->empty_cells.at(at({2, 2}))->children().size(), 1u) << "no ghost on the start";
    EXPECT_FALSE(level->links_root) << "a lone cell makes no chain";

    struct Case {
        const char* what;
        DNAPoint target;
    };
    for (const Case& c : {Case{"no route", {0, 0}}, Case{"occupied", {1, 1}}}) {
        SCOPED_TRACE(c.what);
        // A route is built afresh for each case. Without it the second case would start from an
        // already empty pathway and prove nothing.
        level->on_empty_cell_enter({2, 5});
        ASSERT_FALSE(level->pathway.empty());
        level->on_empty_cell_enter(c.target);
        EXPECT_TRUE(level->pathway.empty());
        // The pathway list being empty is not enough: the ghosts must also be gone from the
        // positions that held them as children.
        EXPECT_EQ(level->empty_cells.at(at({2, 5}))->children().size(), 0u);
    }
    level->on_empty_cell_enter({2, 5});
    ASSERT_FALSE(level->pathway.empty());
    rig.hover(*level->cell_at({1, 1}));
    EXPECT_TRUE(level->pathway.empty()) << "a cell entered clears the route";
}

TEST(DNAMovesTest, AMovedCellMovesOnFromItsNewPlaceAndAPlainMoveBringsFiveCells) {
    DNARig rig;
    const auto level = rig.enter_board({{"cell_a", 6, 1}});
    level->create_cell(1, {2, 2});
    const auto cell = level->cell_at({2, 2});
    test::dna_move(rig, *level, {2, 2}, {6, 3});
    EXPECT_EQ(rig.sounds().back(), "beep_0.wav");
    // A move has to keep three things in step: the lookup by position, the parent of the control
    // and the kind stored in the container. The control is the same object before and after, not a
    // new one.
    EXPECT_EQ(level->cell_at({6, 3}), cell);
    EXPECT_EQ(level->cell_at({2, 2}), nullptr);
    EXPECT_EQ(cell->parent(), level->empty_cells.at(at({6, 3})).get());
    EXPECT_EQ(level->selected_cell, nullptr);
    EXPECT_TRUE(cell->m_animation_instance->reverse) << "back to rest";
    EXPECT_EQ(test::dna_occupied(*level).size(), 6u) << "the moved cell and five new ones";
    EXPECT_TRUE(level->find_animation("click")->playing);

    // Clicked again, it leaves from where it stands now.
    rig.run(1.0f);
    // Finds the first free index, since the places of the new cells are not fixed. Six cells are
    // on the board, so the search stops at index 6 at the latest, well inside the 100 values. The
    // % 10 and / 10 below undo at().
    int32_t free_index = 0;
    while (level->cells->values[static_cast<size_t>(free_index)] != 0)
        ++free_index;
    // The free place might still be walled in; checking the route first makes such a case fail
    // here and not as a puzzling failed move.
    ASSERT_TRUE(level->path_finder->find_path({6, 3}, {free_index % 10, free_index / 10}));
    test::dna_move(rig, *level, {6, 3}, {free_index % 10, free_index / 10});
    EXPECT_EQ(level->cell_at({free_index % 10, free_index / 10}), cell);
    EXPECT_EQ(level->cells->values[static_cast<size_t>(at({6, 3}))], 0);
    // The 6 cells from before plus five more, as this move forms no chain either.
    EXPECT_EQ(test::dna_occupied(*level).size(), 11u);

    // A click on a free place without a selection only sounds and shows the effect.
    const auto before = level->cells->values;
    // The earlier moves started this effect too, so the flag is cleared to make sure that the
    // click below is what sets it.
    level->find_animation("click")->playing = false;
    level->on_empty_cell_click({6, 3});
    EXPECT_EQ(level->cells->values, before);
    EXPECT_EQ(rig.sounds().back(), "beep_0.wav");
    EXPECT_TRUE(level->find_animation("click")->playing);
}

TEST(DNAMovesTest, ClickingTheSelectedCellAgainKeepsItAndAnotherCellTakesOver) {
    DNARig rig;
    const auto level = rig.enter_board({{"cell_a", 6, 1}});
    level->create_cell(1, {2, 2});
    level->create_cell(2, {5, 5});
    const auto first = level->cell_at({2, 2});
    rig.click_on(*first);
    rig.click_on(*first);
    EXPECT_EQ(level->selected_cell, first);
    EXPECT_EQ(rig.plays_of("beep_1.wav"), 2u);
    EXPECT_TRUE(level->find_animation("click")->playing);
    // The animation running in reverse is how a cell goes back to rest, so a selected cell must
    // not have the flag set.
    EXPECT_FALSE(first->m_animation_instance->reverse) << "still lit";

    rig.click_on(*level->cell_at({5, 5}));
    EXPECT_EQ(level->selected_cell, level->cell_at({5, 5}));
    EXPECT_EQ(level->selected_position.x, 5);
    EXPECT_TRUE(first->m_animation_instance->reverse) << "the old selection rests again";
}

TEST(DNAMovesTest, JoiningFiveShowsTheChainOfSixWithALinkPerStep) {
    struct Case {
        const char* what;
        int32_t kind;
        DNAPoint mover;
        DNAPoint target;
        std::vector<DNAPoint> five;
        std::multiset<std::string> links;
    };
    // Six cells are joined by five links, one for each step out from the target. Neighbours that
    // also touch each other, such as (7, 4) and (6, 4), get no extra link. The side names depend
    // on the column: "lu" leads from (7, 5) to (6, 4), but from (2, 2) to (1, 2) in the same row.
    // The links are a multiset because "u" occurs twice in the second case.
    const Case cases[] = {
        // Around an odd column the side neighbours lie one row up or in the same row.
        {"odd column",
         1,
         {0, 9},
         {7, 5},
         {{7, 4}, {6, 4}, {8, 4}, {6, 5}, {8, 5}},
         {"u", "lu", "ru", "ld", "rd"}},
        // Around an even column they lie in the same row or one down; (2, 0) hangs on (2, 1).
        {"even column",
         2,
         {9, 9},
         {2, 2},
         {{2, 3}, {3, 3}, {2, 1}, {2, 0}, {1, 2}},
         {"d", "rd", "u", "u", "lu"}},
    };
    DNARig rig;
    const auto level = rig.enter_board({{"cell_a", 6, 1}});
    // Both groups go on one board before any hovering. Their kinds differ and the movers stand
    // apart in the corners, so neither group can lengthen the other's chain, and since nothing is
    // really moved the first case leaves the second intact.
    for (const Case& c : cases) {
        for (const DNAPoint p : c.five)
            level->create_cell(c.kind, p);
        level->create_cell(c.kind, c.mover);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.click_on(*level->cell_at(c.mover));
        rig.hover(*level->empty_cells.at(at(c.target)));
        ASSERT_TRUE(level->links_root);
        const auto& root = *level->links_root;
        EXPECT_EQ(level->children().back().get(), &root) << "over everything";
        EXPECT_EQ(root.m_name, "label");
        EXPECT_FALSE(root.m_enabled);
        EXPECT_EQ(root.width(), level->width());
        ASSERT_EQ(root.children().size(), 9u) << "a link layer per cell, the frame, the cell, the number";

        // The order of the children matters here: 0 to 5 are the link layers, 6 the frame, 7 the
        // faint cell and 8 the number. A layer may also hold links that are not visible, so only
        // the visible ones are collected.
        std::multiset<std::string> shown;
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(root.children()[i]->m_name, "links");
            for (const auto& link : root.children()[i]->children())
                if (link->m_visible)
                    shown.insert(link->m_name);
        }
        EXPECT_EQ(shown, c.links);

        const auto centre =
            dna_cell_position(static_cast<uint32_t>(c.target.x), static_cast<uint32_t>(c.target.y));
        // The frame is placed by its corner, so half its size is added to reach the centre, while
        // the faint cell's own offset already is the centre.
        const auto& frame = *root.children()[6];
        EXPECT_EQ(frame.local_transform().e41 + frame.width() / 2, centre.x);
        EXPECT_EQ(frame.local_transform().e42 + frame.height() / 2, centre.y);
        const auto& faint = *root.children()[7];
        EXPECT_EQ(faint.m_name, level->selected_cell->m_name);
        EXPECT_EQ(faint.local_transform().e41, centre.x);
        EXPECT_EQ(faint.local_transform().e42, centre.y);
        EXPECT_EQ(faint.m_colour.a, 0.5f);
        const auto* number =
            dynamic_cast<const user_interface::TrueTypeTextControl*>(root.children()[8].get());
        ASSERT_TRUE(number);
        EXPECT_EQ(number->m_text, L"6");
        EXPECT_EQ(number->width(), frame.width());
        // The preview must leave the container as it was: the target free and the mover's kind
        // still at its old place. Otherwise hovering alone would change the board.
        EXPECT_EQ(level->cells->values[static_cast<size_t>(at(c.target))], 0) << "the trial move is undone";
        EXPECT_EQ(level->cells->values[static_cast<size_t>(at(c.mover))], c.kind);
    }
    rig.hover(*level->cell_at({0, 9}));
    EXPECT_FALSE(level->links_root);
    EXPECT_NE(level->children().back()->m_name, "label");
}

// A move that forms a chain on a board of given entries; what the panel shows afterwards.
TEST(DNAMovesTest, AChainCountsOnlyTheFirstOpenEntryOfItsKindAndExactLength) {
    struct Case {
        const char* what;
        std::vector<DNAEntry> entries;
        int32_t kind;
        int32_t length;
        std::vector<std::string> after;
        size_t beeps;  // entries looked at
    };
    // Kind 1 is "cell_a", 2 is "cell_b" and 4 is "cell_d"; the strings read name/length/count
    // left. In the first case cell_a goes from 2 to 1. A chain of 8 serves neither 6 nor 7, as a
    // longer chain does not count for a shorter entry. In the last case the sixth entry drops from
    // 2 to 1 although it is not visible yet.
    const Case cases[] = {
        {"6 for 6", {{"cell_b", 6, 1}, {"cell_a", 6, 2}}, 1, 6, {"cell_b/6/1", "cell_a/6/1"}, 2},
        {"8 for 6 and 7", {{"cell_a", 6, 1}, {"cell_a", 7, 1}}, 1, 8, {"cell_a/6/1", "cell_a/7/1"}, 2},
        {"an unlisted kind", {{"cell_a", 6, 1}}, 2, 6, {"cell_a/6/1"}, 1},
        {"a waiting entry",
         {{"cell_a", 6, 1},
          {"cell_a", 7, 1},
          {"cell_b", 6, 1},
          {"cell_b", 7, 1},
          {"cell_c", 6, 1},
          {"cell_d", 6, 2}},
         4,
         6,
         {"cell_a/6/1", "cell_a/7/1", "cell_b/6/1", "cell_b/7/1", "cell_c/6/1", "cell_d/6/1"},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DNARig rig;
        const auto level = rig.enter_board(c.entries);
        if (c.entries.size() == 6) {
            EXPECT_FALSE(level->items_panel->entries.back()->m_visible) << "the sixth entry waits";
        }
        // Taken after entering the board, so that only the sounds of the chain itself are
        // compared.
        const size_t beeps = rig.plays_of("beep_2.ogg");
        test::dna_form_chain(rig, *level, c.kind, c.length);
        EXPECT_EQ(test::dna_entries(*level), c.after);
        EXPECT_EQ(rig.plays_of("beep_2.ogg") - beeps, c.beeps);
        EXPECT_TRUE(test::dna_occupied(*level).empty()) << "the chain is gone and no cell came";
        // The positions count as free at once, yet cell_at still returns the vanishing controls,
        // disabled and playing backwards. A result from cell_at alone therefore does not mean that
        // a position is occupied.
        for (int32_t n = 0; n < c.length; ++n) {
            const auto cell = level->cell_at(test::dna_walk(n));
            ASSERT_TRUE(cell);
            EXPECT_FALSE(cell->m_enabled);
            EXPECT_TRUE(cell->m_animation_instance->reverse);
        }
        EXPECT_TRUE(level->find_animation("chain")->playing);
        // In each case at least one entry still has a count above zero.
        EXPECT_FALSE(level->level_done);
        rig.run(1.0f);
        for (int32_t n = 0; n < c.length; ++n)
            EXPECT_EQ(level->cell_at(test::dna_walk(n))->parent(), nullptr) << "removed once vanished";
    }
}

TEST(DNAMovesTest, ASpentEntryCountsNoSecondChainAndTheLastCompletesWithinTheMove) {
    DNARig rig;
    const auto level = rig.enter_board({{"cell_a", 6, 1}, {"cell_b", 6, 1}});
    // Two entries are listed here, so the photo is keyed to 2.
    level->photos = {{2, "stage1"}};
    const auto photo = level->background->find_control("stage1");
    ASSERT_TRUE(photo);

    test::dna_form_chain(rig, *level, 1, 6);
    EXPECT_TRUE(photo->m_visible) << "revealed with two entries listed";
    EXPECT_EQ(test::dna_entries(*level), (std::vector<std::string>{"cell_a/6/0", "cell_b/6/1"}));

    // While the spent entry still leaves the panel.
    photo->m_visible = false;
    test::dna_form_chain(rig, *level, 1, 6);
    // The count stays at 0 and does not go below it, and the extra chain is not passed on to
    // cell_b.
    EXPECT_EQ(test::dna_entries(*level), (std::vector<std::string>{"cell_a/6/0", "cell_b/6/1"}));
    EXPECT_FALSE(photo->m_visible) << "nothing revealed again";
    EXPECT_FALSE(level->level_done);

    test::dna_form_chain(rig, *level, 2, 6);
    // Checked before any settling: the level is done when the move returns, and only the
    // completion screen comes later.
    EXPECT_TRUE(level->level_done) << "completed within the move";
    EXPECT_EQ(rig.world.game->m_complete_levels.size(), 1u);
    EXPECT_TRUE(test::dna_occupied(*level).empty());
    EXPECT_FALSE(level->cell_at({0, 0})->m_enabled) << "the last chain vanishes too";
    rig.settle();
    EXPECT_TRUE(rig.top_as<CompleteLevelScreen>());
}

// A board of four kinds where no two neighbours share a kind: every new cell fits anywhere.
void fill_without_chains(BaseDNALevelScreen& level, const std::set<int32_t>& free) {
    // Going down a row adds 2 to the sum and going to a side neighbour changes it by 1 or 3, never
    // by a multiple of 4, so touching cells differ. For example (4, 4) gets kind 1, (4, 5) would
    // get 3 and (5, 5) would get 4. A free position has two neighbours of each of three kinds, so
    // a cell put there joins at most two of them directly.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            if (!free.count(at({x, y})))
                level.create_cell(1 + (x + 2 * y) % 4, {x, y});
}

// The board-full question's dialog button "yes -n" or "no -n".
const user_interface::BaseControl& answer_button(const base_game::BaseScreenControl& dialog,
                                                 const std::string& name) {
    const auto* found = test::LevelRig::find(dialog, name + " -n");
    // Throws because the ASSERT macros work only in functions returning void, and there is no
    // reference to return without a button.
    if (!found)
        throw std::runtime_error("the dialog has no button " + name);
    return *found;
}

TEST(DNAMovesTest, AFullBoardAsksAndYesDealsANewAttemptWhileNoSkips) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        DNARig rig;
        const auto level = rig.enter_board({{"cell_a", 6, 1}});
        // 97 cells are placed. Moving (4, 4) to (4, 5) leaves (4, 4), (9, 9) and (5, 5) free, so
        // only three of the usual five new cells find room and the board reaches 100.
        fill_without_chains(*level, {at({4, 5}), at({9, 9}), at({5, 5})});
        level->photos = {{1, "stage1"}};
        // Shows the photo beforehand, so that finding it hidden after "yes" proves the new attempt
        // took it away.
        level->reveal_photos();

        rig.click_on(*level->cell_at({4, 4}));
        // The selecting click has its own effect; it must run out first, or the check after the
        // move could not tell which click started it.
        rig.run(1.0f);
        ASSERT_FALSE(level->find_animation("click")->playing);
        rig.click_on(*level->empty_cells.at(at({4, 5})));
        EXPECT_EQ(test::dna_occupied(*level).size(), 100u) << "three new cells filled the board";
        EXPECT_FALSE(level->find_animation("click")->playing) << "the question comes without the effect";
        rig.settle();
        const auto dialog = rig.top_as<base_game::YesNoDialogScreen>();
        ASSERT_TRUE(dialog);
        rig.click_on(answer_button(*dialog, yes ? "yes" : "no"));
        rig.settle();
        if (yes) {
            EXPECT_EQ(rig.top(), level);
            // Anything from 21 to 30 cells is accepted for the new deal. The entry below is the
            // one from setup_stage and replaces the cell_a entry the board was entered with.
            EXPECT_LE(test::dna_occupied(*level).size(), 30u);
            EXPECT_GT(test::dna_occupied(*level).size(), 20u);
            EXPECT_EQ(test::dna_entries(*level), std::vector<std::string>{"cell_b/7/3"});
            EXPECT_FALSE(level->background->find_control("stage1")->m_visible);
            EXPECT_FALSE(level->level_done);
        } else {
            // Skipping counts as completing: the level is recorded among the complete ones and the
            // chapter screen is on top again.
            EXPECT_TRUE(level->level_done);
            EXPECT_EQ(rig.top(), rig.world.game->m_chapter_screen);
            EXPECT_EQ(rig.world.game->m_complete_levels.size(), 1u);
        }
    }
}

// A point of the position under the cell on `p` that the cell itself does not cover (the cell is
// smaller than its position), the one nearest the middle: clear of the neighbouring positions.
std::optional<user_interface::BaseControl::Point> rim_point(const BaseDNALevelScreen& level, DNAPoint p) {
    using user_interface::BaseControl;
    const BaseControl& position = *level.empty_cells.at(at(p));
    const BaseControl& cell = *level.cell_at(p);
    // The corner of the position's box in its own coordinates. The scan goes in steps of one unit
    // and starts one unit inside the edge.
    const auto box = position.alignment_offset();
    std::optional<BaseControl::Point> best;
    float best_distance = 0;
    for (float y = box.y + 1; y < box.y + position.height(); y += 1)
        for (float x = box.x + 1; x < box.x + position.width(); x += 1) {
            if (!position.contains_point({x, y}))
                continue;
            // The point goes from the position's coordinates to the world and then, by the
            // inverse, into the cell's, since each control tests points in its own coordinates.
            const auto world = BaseControl::Matrix::transform({x, y, 0, 1}, position.world_transform());
            const auto in_cell = BaseControl::Matrix::transform(
                world, BaseControl::Matrix::inverse(cell.world_transform()));
            if (cell.contains_point({in_cell.x, in_cell.y}))
                continue;
            const float dx = x - (box.x + position.width() / 2);
            const float dy = y - (box.y + position.height() / 2);
            // Squared distances are enough for comparing. Of equally near points the first one
            // found stays, and the result is empty if the cell covers the whole position.
            if (!best || dx * dx + dy * dy < best_distance) {
                // Stored in world coordinates, ready for rig.click.
                best = BaseControl::Point{world.x, world.y};
                best_distance = dx * dx + dy * dy;
            }
        }
    return best;
}

TEST(DNAMovesTest, AClickOnTheRimAroundTheSelectedCellKeepsItInPlace) {
    DNARig rig;
    const auto level = rig.enter_board({{"cell_a", 6, 1}});
    level->create_cell(1, {4, 4});
    rig.run(1.0f);
    const auto cell = level->cell_at({4, 4});
    rig.click_on(*cell);
    const auto rim = rim_point(*level, {4, 4});
    ASSERT_TRUE(rim) << "the cell covers its whole position";
    // Selecting the cell started this effect, so it is cleared to show that the rim click starts
    // it again.
    level->find_animation("click")->playing = false;

    rig.click(rim->x, rim->y);
    EXPECT_EQ(rig.sounds().back(), "beep_0.wav") << "the position took the click";
    EXPECT_TRUE(level->find_animation("click")->playing);
    // The path finder does report a route from a position to itself, a single point, so the level
    // must not take that for a move: a plain move would bring five new cells.
    EXPECT_EQ(test::dna_occupied(*level), std::vector<int32_t>{at({4, 4})}) << "no move, no new cells";
    EXPECT_EQ(level->cell_at({4, 4}), cell);
    EXPECT_EQ(cell->parent(), level->empty_cells.at(at({4, 4})).get());
    EXPECT_EQ(level->selected_cell, cell) << "still selected";

    // And it moves on from its place.
    rig.click_on(*level->empty_cells.at(at({4, 6})));
    // One click was enough, without selecting the cell again, so the selection really outlived the
    // click on the rim.
    EXPECT_EQ(level->cell_at({4, 6}), cell);
}

}  // namespace
}  // namespace orv::ho_game
