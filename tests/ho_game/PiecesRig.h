#pragma once
// The level rig for the levels of torn pieces (paper puzzles, photos): groups pressed where they
// show a piece, dragged into place, whole sheets assembled in neighbour order.
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/PhotoPiecesLayer.h"
#include "orv/user_interface/BaseControl.h"

#include "support/MiniGameMoves.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "LevelRig.h"

namespace orv::test {

struct PiecesRig : LevelRig {
    using Point = user_interface::BaseControl::Point;

    // From the chapter map, without the tutorial prompt or the help screen.
    PiecesRig() {
        use_chapter_map();
        world.game->m_need_help_promt = false;
        world.game->m_need_help_screen = false;
    }

    void play(const Move& move) {
        if (move.is_click())
            click(move.from.x, move.from.y);
        else
            drag(move.from, move.to);
    }

    // Drags `group` by a piece it shows until its position is `target`.
    void drag_group_to(const user_interface::BaseControl& plane, const ho_game::PhotoPiecesLayer& group,
                       Point target) {
        const auto move = group_drag(plane, group, target);
        ASSERT_TRUE(move) << "no visible point on " << group.m_name;
        play(*move);
    }

    // Makes the sheet `sheet` whole by the player's moves (`next_piece_move`), its first piece's
    // group at `target`. `groups` is the level's live list of the sheet's groups.
    void assemble(const user_interface::BaseControl& plane, const ho_game::PhotoPiecesLayers& groups,
                  const std::string& sheet, Point target) {
        SCOPED_TRACE(sheet);
        ASSERT_TRUE(test::group_with(groups, sheet + "1"));
        // Each move joins a group, but the first, which only places the sheet's first piece.
        const std::size_t pieces = groups.size();
        for (std::size_t moves = 0; moves <= pieces; ++moves) {
            const auto move = next_piece_move(plane, groups, sheet, target);
            if (!move)
                break;
            const std::size_t before = groups.size();
            play(*move);
            if (moves > 0 || before != groups.size()) {
                ASSERT_EQ(groups.size(), before - 1) << "a move joined nothing";
            }
        }
        EXPECT_EQ(groups.size(), 1u);
    }
};

}  // namespace orv::test
