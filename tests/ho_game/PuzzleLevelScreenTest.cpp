// The paper puzzles played in the level rig on the generated sheets: pieces pressed where they
// show, dragged onto their neighbours, saved, restored and completed.
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/BasePuzzleLevelScreen.h"
#include "orv/ho_game/CompleteLevelScreen.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/HesperLetterPuzzleLevelScreen.h"
#include "orv/ho_game/LevelFactory.h"
#include "orv/ho_game/MaltaLetterPuzzleLevelScreen.h"
#include "orv/ho_game/TicketPuzzleLevelScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LevelRig.h"
#include "PiecesRig.h"

namespace orv::ho_game {
namespace {

using test::LevelRig;
using user_interface::BaseControl;
using Point = BaseControl::Point;

// Reads the translation of the local transform, so the result is relative to the control's parent:
// for a group, the level's plane. Both the places a drag aims at and the places a saved level must
// bring back are compared in these coordinates.
Point position_of(const BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// Lets the tests name a level and a group, and takes the plane the rig underneath needs from the
// level itself.
struct PuzzleRig : test::PiecesRig {
    // Enters `level` as `enter` does, but stops in the frame the level has finished showing in.
    void enter_until_shown(const std::shared_ptr<SimpleGameLevelScreen>& level,
                           const std::shared_ptr<base_game::Parameter>& state) {
        // The loading step is given the level alone, so the saved state has to lie in the game's
        // progress, under the level's two names, before that step starts.
        GameScreen& game = *world.game;
        game.m_level_screens[level->m_name].push_back(level);
        game.m_progress_levels[{level->m_name, level->level_name}] = state;
        game.start_loading_step(boost::bind(&GameScreen::load_level_screen, &game, level), false);
        // Waits for both conditions, since the level must be loaded and also shown. Stopping in
        // that very frame lets a test measure the second up to the end from here; any further
        // frames would use part of it up.
        ASSERT_TRUE(world.frames_until([&] { return !game.m_is_loading && level->m_shown; }))
            << "the level did not show";
    }

    static std::optional<Point> visible_point(const BasePuzzleLevelScreen& level, const PhotoPiecesLayer& group) {
        return test::visible_point(*level.background_plane, group);
    }
    // This overload hides the one of PiecesRig, so the call inside has to be qualified.
    void drag_group_to(const BasePuzzleLevelScreen& level, const PhotoPiecesLayer& group, Point target) {
        PiecesRig::drag_group_to(*level.background_plane, group, target);
    }
    // The bindings are references, which matters: `assemble` watches the level's own list shrink
    // with each join, and a copy would keep its size. The first failing sheet stops the loop.
    void play_to_the_end(BasePuzzleLevelScreen& level) {
        for (auto& [sheet, groups] : level.photos)
            ASSERT_NO_FATAL_FAILURE(assemble(*level.background_plane, groups, sheet, {607, 360}));
    }
};

// Keeps the order of the group's own list, because the test of a saved join compares that order
// and not just the set of pieces.
std::vector<std::string> piece_keys(const PhotoPiecesLayer& group) {
    std::vector<std::string> keys;
    for (const auto& piece : group.pieces)
        keys.push_back(piece->name);
    return keys;
}

// Plays `level` from its entry to its completion; the rig holds one level per test.
void play_level(PuzzleRig& rig, const std::shared_ptr<BasePuzzleLevelScreen>& level, const std::string& level_name,
                const std::string& sheet, const std::string& music, std::size_t pieces) {
    // The completion at the end is expected under "level_1", so callers have to make the level
    // with that name.
    EXPECT_EQ(level->level_name, level_name);
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    EXPECT_EQ(level->music_name, music);
    EXPECT_FALSE(level->skip_button);
    EXPECT_FALSE(level->hints_enabled);
    EXPECT_FALSE(level->help_panel);
    ASSERT_EQ(level->photos.size(), 1u);
    // Indexing with a wrong sheet name would add an empty list instead of failing; the comparison
    // with the piece count then catches it.
    ASSERT_EQ(level->photos[sheet].size(), pieces);
    // A fresh level starts with each piece in a group of its own, lying directly on the plane.
    for (const auto& group : level->photos[sheet]) {
        EXPECT_EQ(group->pieces.size(), 1u);
        EXPECT_EQ(group->parent(), level->background_plane.get());
    }

    // Every join removes one group, so five pieces take four joins, and the group left at the end
    // holds all five.
    ASSERT_NO_FATAL_FAILURE(rig.play_to_the_end(*level));
    ASSERT_EQ(level->photos[sheet].size(), 1u);
    EXPECT_EQ(level->photos[sheet].front()->pieces.size(), pieces);
    // A rustle per join, and one for each press that raised a covered group.
    EXPECT_GE(std::count(rig.sounds().begin(), rig.sounds().end(), "paper_piece_0.ogg"), static_cast<long>(pieces - 1));

    // The end is due one second after the last join: after 0.9 s the level must still run, and 0.2
    // s later, at 1.1 s, it must be done.
    rig.run(0.9f);
    EXPECT_FALSE(level->level_done);
    rig.run(0.2f);
    EXPECT_TRUE(level->level_done);
    // Leaves time for the completion screen to come up. The list compared below must hold exactly
    // one entry, so a level completed twice fails here as well.
    rig.run(3.0f);
    ASSERT_TRUE(rig.top_as<CompleteLevelScreen>());
    EXPECT_EQ(rig.world.game->m_complete_levels, (std::vector<GameScreen::LevelKey>{{"level_1", level_name}}));
}

TEST(PuzzleLevelScreenTest, TheTicketPlaysToItsEndAndCompletesOnceASecondAfterTheLastJoin) {
    PuzzleRig rig;
    play_level(rig, rig.make<TicketPuzzleLevelScreen>("level_1"), "puzzle_level_0", "ticket_pieces", "terminal_0.ogg", 5);
}

// The two letters share their level name, music and piece count and differ in the sheet, so each
// is played in a test and a rig of its own.
TEST(PuzzleLevelScreenTest, HespersLetterPlaysToItsEnd) {
    PuzzleRig rig;
    play_level(rig, rig.make<HesperLetterPuzzleLevelScreen>("level_1"), "puzzle_level_1", "hesper_letter", "forest_0.ogg", 6);
}

TEST(PuzzleLevelScreenTest, TheMaltaLetterPlaysToItsEnd) {
    PuzzleRig rig;
    play_level(rig, rig.make<MaltaLetterPuzzleLevelScreen>("level_1"), "puzzle_level_1", "malta_letter", "forest_0.ogg", 6);
}

// The whole sheet picked up and dropped again before the level ends joins nothing and must not
// queue a second end. The puzzle's own count is what shows it: the level's end would swallow the
// second completion.
TEST(PuzzleLevelScreenTest, TheWholeSheetDroppedAgainCompletesTheLevelOnce) {
    PuzzleRig rig;
    const auto level = rig.make<TicketPuzzleLevelScreen>("level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level));
    ASSERT_NO_FATAL_FAILURE(rig.play_to_the_end(*level));
    // A reference to the live list, so it shows what the drops do to it.
    const auto& groups = level->photos["ticket_pieces"];
    ASSERT_EQ(groups.size(), 1u);
    // The completion is counted at the last join, while `level_done` turns true only when the
    // second has passed.
    EXPECT_EQ(level->completions_queued, 1);
    const auto sheet = groups.front();
    const Point at = position_of(*sheet);
    // A short move of 40 to the left and 30 down, made while the end is still pending. The
    // position check after it proves that the sheet really was picked up and dropped, without
    // which an unchanged count would mean nothing.
    ASSERT_NO_FATAL_FAILURE(rig.drag_group_to(*level, *sheet, {at.x - 40, at.y + 30}));
    EXPECT_EQ(position_of(*sheet).x, at.x - 40) << "the drop was taken";
    // The drag has to fit into the second before the end; if the level were already done, the drop
    // would not test the pending completion.
    EXPECT_FALSE(level->level_done);
    EXPECT_EQ(level->completions_queued, 1) << "the drop queued a second end";
    // Three seconds run past the queued end and past a second one, had the drop queued it.
    rig.run(3.0f);
    rig.settle();
    EXPECT_TRUE(level->level_done);
    EXPECT_EQ(rig.world.game->m_complete_levels.size(), 1u);
}

// The ticket level entered fresh, with groups 2 and 1 joined by a drop of 2 onto 1.
struct JoinedTicket {
    // Only enters the level; the join waits for `join_two_onto_one`. A fatal failure in a
    // constructor cannot stop the test that builds the object, so the tests check
    // HasFatalFailure() right after it.
    JoinedTicket() {
        level = rig.make<TicketPuzzleLevelScreen>("level_1");
        rig.enter(level);
    }
    // Groups of one sheet fit together when their positions are equal, so the group of piece 2 is
    // dragged to exactly where the group of piece 1 lies. The groups are looked up by a piece they
    // hold, which works whatever group a piece has moved to.
    void join_two_onto_one() {
        const auto one = level->find_group_with_piece("ticket_pieces", "ticket_pieces1");
        const auto two = level->find_group_with_piece("ticket_pieces", "ticket_pieces2");
        rig.drag_group_to(*level, *two, position_of(*one));
    }
    // Declared before `level`, so it is destroyed after the fixture has let go of the level.
    PuzzleRig rig;
    std::shared_ptr<TicketPuzzleLevelScreen> level;
};

TEST(PuzzleLevelScreenTest, ASavedJoinComesBackUnderTheSavedNamesAndPlaces) {
    JoinedTicket ticket;
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(ticket.join_two_onto_one());
    ASSERT_EQ(ticket.level->photos["ticket_pieces"].size(), 4u);
    const std::shared_ptr<base_game::Parameter> saved = ticket.level->save_state();
    // Names and positions in list order. They are later compared for exact equality, so a restored
    // level must reproduce the order of the groups as well as their places.
    std::vector<std::pair<std::string, Point>> groups_before;
    for (const auto& group : ticket.level->photos["ticket_pieces"])
        groups_before.emplace_back(group->m_name, position_of(*group));
    // The layout: base keys, then photos > photo_name > layers_count > layer_name {x, y, pieces_count > piece_id}.
    const auto photos = saved->find_child("photos");
    ASSERT_TRUE(photos);
    EXPECT_EQ(photos->value(), "1");
    ASSERT_EQ(photos->parameters().size(), 1u);
    const auto& sheet = *photos->parameters()[0];
    EXPECT_EQ(sheet.name(), "photo_name");
    EXPECT_EQ(sheet.value(), "ticket_pieces");
    const auto layers = sheet.find_child("layers_count");
    ASSERT_TRUE(layers);
    EXPECT_EQ(layers->value(), "4");
    std::vector<std::string> joined_keys;
    for (const auto& layer : layers->parameters()) {
        EXPECT_EQ(layer->name(), "layer_name");
        std::vector<std::string> names;
        for (const auto& child : layer->parameters())
            names.push_back(child->name());
        EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "pieces_count"}));
        const auto pieces = layer->find_child("pieces_count");
        // Five pieces in four groups leave just one group with two pieces, the joined one, so its
        // keys are the ones collected.
        if (pieces->value() == "2")
            for (const auto& key : pieces->parameters()) {
                EXPECT_EQ(key->name(), "piece_id");
                joined_keys.push_back(key->value());
            }
    }
    // The dragged group survives a join: it keeps its own piece first and adds the piece of the
    // group it was dropped on.
    EXPECT_EQ(joined_keys, (std::vector<std::string>{"ticket_pieces2", "ticket_pieces1"}));

    // The same level built again from the tree, entered in place of the first.
    PuzzleRig& rig = ticket.rig;
    // A new screen starts with its pieces apart, so a join found in it can only come from the
    // saved tree.
    const auto level = rig.make<TicketPuzzleLevelScreen>("level_1");
    ASSERT_NO_FATAL_FAILURE(rig.enter(level, saved));
    std::vector<std::pair<std::string, Point>> groups_after;
    for (const auto& group : level->photos["ticket_pieces"])
        groups_after.emplace_back(group->m_name, position_of(*group));
    EXPECT_EQ(groups_after, groups_before);
    const auto joined = level->find_group_with_piece("ticket_pieces", "ticket_pieces1");
    EXPECT_EQ(piece_keys(*joined), joined_keys);
    // Counted on the plane as well as in the level's list, because a group dropped from the list
    // but left on the plane would still be there as a control. The cast passes over children that
    // are not groups.
    std::size_t groups_on_plane = 0;
    for (const auto& child : level->background_plane->children())
        groups_on_plane += std::dynamic_pointer_cast<PhotoPiecesLayer>(child) ? 1 : 0;
    EXPECT_EQ(groups_on_plane, 4u);  // the absorbed group left the table
    EXPECT_FALSE(level->hint_button->m_visible);
    // Twice the delay of a completion: restoring a join that leaves the sheet unfinished must not
    // queue the end.
    rig.run(2.0f);
    EXPECT_FALSE(level->level_done);
}

// A tree of the puzzle's layout: for each group, its name and piece keys, all at (300, 200).
std::shared_ptr<base_game::Parameter> puzzle_tree(const std::string& sheet_name, const std::string& sheet_count,
                                                 const std::vector<std::pair<std::string, std::vector<std::string>>>& groups) {
    // `sheet_count` is written as given, so a case can make it disagree with the single sheet
    // below it. The counts of layers and pieces are taken from `groups` and match their children.
    // Names and keys are not checked, which lets a case use unknown ones.
    auto root = std::make_shared<base_game::Parameter>("puzzle_level_0");
    auto photos = std::make_shared<base_game::Parameter>("photos", sheet_count);
    auto sheet = std::make_shared<base_game::Parameter>("photo_name", sheet_name);
    auto layers = std::make_shared<base_game::Parameter>("layers_count", std::to_string(groups.size()));
    for (const auto& [name, keys] : groups) {
        auto layer = std::make_shared<base_game::Parameter>("layer_name", name);
        layer->parameters().push_back(std::make_shared<base_game::Parameter>("x", "300"));
        layer->parameters().push_back(std::make_shared<base_game::Parameter>("y", "200"));
        auto pieces = std::make_shared<base_game::Parameter>("pieces_count", std::to_string(keys.size()));
        for (const auto& key : keys)
            pieces->parameters().push_back(std::make_shared<base_game::Parameter>("piece_id", key));
        layer->parameters().push_back(pieces);
        layers->parameters().push_back(layer);
    }
    sheet->parameters().push_back(layers);
    photos->parameters().push_back(sheet);
    root->parameters().push_back(photos);
    return root;
}

TEST(PuzzleLevelScreenTest, DamagedOrForeignTreesRestoreWhatTheyCanAndLoseNoPiece) {
    const std::string two = "piece-2 -1 -3", three = "piece-3 -2 -4";
    struct Case {
        const char* what;
        std::shared_ptr<base_game::Parameter> tree;
        // The number of groups expected after the restore, out of the five a fresh ticket has.
        std::size_t groups;
    };
    // In the first case, one group takes pieces 2 and 1, so five groups become four. In the case
    // of the key saved twice, the groups end as 2, 3 with 1, 4 and 5, again four. Where the tree
    // names nothing the level knows, all five stay apart.
    const Case cases[] = {
        {"counts past the children", puzzle_tree("ticket_pieces", "9", {{two, {"ticket_pieces2", "ticket_pieces1"}}}), 4},
        {"negative count", puzzle_tree("ticket_pieces", "-3", {{two, {"ticket_pieces1"}}}), 5},
        {"unknown sheet", puzzle_tree("no_such_sheet", "1", {{two, {"ticket_pieces1"}}}), 5},
        {"unknown group and key",
         puzzle_tree("ticket_pieces", "1", {{"piece-99", {"ticket_pieces1"}}, {two, {"ticket_pieces77", "x"}}}), 5},
        // Piece 1 is named twice: the second group takes it, the first keeps piece 2.
        {"a key saved twice",
         puzzle_tree("ticket_pieces", "1", {{two, {"ticket_pieces2", "ticket_pieces1"}}, {three, {"ticket_pieces3", "ticket_pieces1"}}}),
         4},
        {"no layers", std::make_shared<base_game::Parameter>("puzzle_level_0"), 5},
    };
    PuzzleRig rig;  // one per process: each case enters a fresh level in place of the last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto level = rig.make<TicketPuzzleLevelScreen>("level_1");
        ASSERT_NO_FATAL_FAILURE(rig.enter(level, c.tree));
        // Checked before the lookup by name below, which could itself add an entry. An unknown
        // sheet in the tree must not become a sheet of the level.
        EXPECT_EQ(level->photos.size(), 1u);
        const auto& groups = level->photos["ticket_pieces"];
        EXPECT_EQ(groups.size(), c.groups);
        std::set<std::string> keys;
        for (const auto& group : groups) {
            EXPECT_EQ(group->parent(), level->background_plane.get());
            // A piece that changes groups has to move in the control tree and in the piece list
            // alike; the two sizes differ if only one of them was updated.
            EXPECT_EQ(group->children().size(), group->pieces.size());
            for (const auto& piece : group->pieces)
                keys.insert(piece->name);
        }
        // Every piece of the ticket must still be in some group, whatever the tree said.
        EXPECT_EQ(keys.size(), 5u);
    }
}

// No drop happens in this test, so the completion has to be queued by the level itself when it
// finds the restored sheet whole.
TEST(PuzzleLevelScreenTest, ASheetRestoredWholeCompletesASecondAfterTheLevelShows) {
    // As saved within the second between the last join and the completion.
    const auto saved = puzzle_tree("ticket_pieces", "1",
                                   {{"piece-3 -2 -4", {"ticket_pieces3", "ticket_pieces2", "ticket_pieces4",
                                                       "ticket_pieces1", "ticket_pieces5"}}});
    PuzzleRig rig;
    const auto level = rig.make<TicketPuzzleLevelScreen>("level_1");
    // The plain `enter` could run on past the frame in which the level shows, and the 0.9 s and
    // 1.1 s checks below would then start late.
    ASSERT_NO_FATAL_FAILURE(rig.enter_until_shown(level, saved));
    ASSERT_EQ(level->photos["ticket_pieces"].size(), 1u);
    rig.run(0.9f);
    EXPECT_FALSE(level->level_done);
    rig.run(0.2f);
    EXPECT_TRUE(level->level_done);
    EXPECT_EQ(rig.world.game->m_complete_levels.size(), 1u);
}

TEST(PuzzleLevelScreenTest, APressRaisesACoveredGroupWithARustleAndNeverScrollsTheTable) {
    JoinedTicket ticket;
    ASSERT_FALSE(HasFatalFailure());
    PuzzleRig& rig = ticket.rig;
    BasePuzzleLevelScreen& level = *ticket.level;
    // The children are ordered from bottom to top, so the last one is the group on top.
    const auto& plane_children = level.background_plane->children();
    // The lowest group, under the others.
    std::shared_ptr<PhotoPiecesLayer> covered;
    for (const auto& child : plane_children)
        if (auto group = std::dynamic_pointer_cast<PhotoPiecesLayer>(child); group && !covered)
            covered = group;
    ASSERT_TRUE(covered);
    // A group already on top would not be raised by the press, and the checks below would say
    // nothing.
    ASSERT_NE(plane_children.back(), covered);
    // A point where the group shows between those above it; elsewhere the press would reach
    // another group.
    const auto at = PuzzleRig::visible_point(level, *covered);
    ASSERT_TRUE(at);
    const std::size_t sounds = rig.sounds().size();
    rig.click(at->x, at->y);
    EXPECT_EQ(plane_children.back(), covered);
    // The press that raises a group is used up by the raising and must not also count as a click
    // on what the group shows.
    EXPECT_FALSE(level.click_pending);
    ASSERT_EQ(rig.sounds().size(), sounds + 1);
    EXPECT_EQ(rig.sounds().back(), "paper_piece_0.ogg");

    rig.click(at->x, at->y);  // on top now: may be a click, silent
    EXPECT_TRUE(level.click_pending);
    EXPECT_EQ(rig.sounds().size(), sounds + 1);
    EXPECT_FALSE(level.panning_control->dragging);

    // A drag on the bare table: the play area's drag ends at once and the table stays.
    std::optional<Point> bare;
    // Walks a grid with steps of 10, row by row from (230, 20), and stops at the first point that
    // lies on no piece.
    for (float y = 20; y < 660 && !bare; y += 10)
        for (float x = 230; x < 1000 && !bare; x += 10) {
            bool on_piece = false;
            for (const auto& [sheet, groups] : level.photos)
                for (const auto& group : groups)
                    for (const auto& piece : group->pieces) {
                        // `contains_point` is asked in the piece's own coordinates, so the screen
                        // point goes through the inverse of the piece's world transform first.
                        const auto local = BaseControl::Matrix::transform(
                            {x, y, 0, 1}, BaseControl::Matrix::inverse(piece->control->world_transform()));
                        on_piece = on_piece || piece->control->contains_point({local.x, local.y});
                    }
            if (!on_piece)
                bare = Point{x, y};
        }
    ASSERT_TRUE(bare);
    // Taken before the drag: the plane must not have moved at all, though the cursor travels 150
    // to the left and 100 down.
    const Point plane_at = position_of(*level.background_plane);
    rig.drag(*bare, {bare->x - 150, bare->y + 100});
    EXPECT_EQ(position_of(*level.background_plane).x, plane_at.x);
    EXPECT_EQ(position_of(*level.background_plane).y, plane_at.y);
    EXPECT_TRUE(level.click_pending);
    EXPECT_FALSE(level.panning_control->dragging);
}

TEST(PuzzleLevelScreenTest, TheGameBuildsThePuzzlesByClassWithoutSkip) {
    PuzzleRig rig;
    // The game's own table of levels, so this also covers that the three classes are registered
    // under these names.
    const LevelFactory levels = LevelFactory::game_levels();
    const std::pair<std::string, std::string> classes[] = {{"TicketPuzzleLevelScreen", "puzzle_level_0"},
                                                           {"HesperLetterPuzzleLevelScreen", "puzzle_level_1"},
                                                           {"MaltaLetterPuzzleLevelScreen", "puzzle_level_1"}};
    for (const auto& [class_name, level_name] : classes) {
        SCOPED_TRACE(class_name);
        // The name "level_13" is handed in and must come back as `m_name`, while `level_name` is
        // set by the class. That is why both letters report the same one.
        const auto level = levels.construct(class_name, &rig.world.context, "level_13", rig.world.game.get());
        ASSERT_TRUE(std::dynamic_pointer_cast<BasePuzzleLevelScreen>(level));
        EXPECT_EQ(level->level_name, level_name);
        EXPECT_EQ(level->m_name, "level_13");
        EXPECT_FALSE(level->skip_button);
        EXPECT_FALSE(level->hint_button->m_visible);
    }
}

}  // namespace
}  // namespace orv::ho_game
