#pragma once
// The level rig for the levels of torn pieces (paper puzzles, photos): groups pressed where they
// show a piece, dragged into place, whole sheets assembled in neighbour order.
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/PhotoPiecesLayer.h"
#include "orv/user_interface/BaseControl.h"

#include <gtest/gtest.h>

#include <algorithm>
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

    static Point position_of(const user_interface::BaseControl& control) {
        return {control.local_transform().e41, control.local_transform().e42};
    }
    static Point to_world(const user_interface::BaseControl& control, Point local) {
        const auto row =
            user_interface::BaseControl::Matrix::transform({local.x, local.y, 0, 1}, control.world_transform());
        return {row.x, row.y};
    }

    // A point where `group` shows a piece and no group above it on `plane` does, clear of the
    // menu bar and the items panel; empty when there is none. The press travels down the tree in
    // whole pixels, so a point on the very edge of a mask may land on either side of it: the point
    // is taken only when the same holds 2 pixels around it.
    static std::optional<Point> visible_point(const user_interface::BaseControl& plane,
                                              const ho_game::PhotoPiecesLayer& group) {
        using user_interface::BaseControl;
        const auto& siblings = plane.children();
        const auto self = std::find_if(siblings.begin(), siblings.end(),
                                       [&](const auto& c) { return c.get() == &group; });
        auto hits = [](const BaseControl& control, Point world) {
            const auto local = BaseControl::Matrix::transform(
                {world.x, world.y, 0, 1}, BaseControl::Matrix::inverse(control.world_transform()));
            return control.m_visible && control.contains_point({local.x, local.y});
        };
        auto shows = [&](const BaseControl& piece, Point p) {
            if (!hits(piece, p))
                return false;
            return std::none_of(self + 1, siblings.end(), [&](const auto& above) {
                return std::any_of(above->children().begin(), above->children().end(),
                                   [&](const auto& covering) { return hits(*covering, p); });
            });
        };
        for (const auto& piece : group.pieces) {
            const BaseControl& control = *piece->control;
            for (float y = 3; y < control.height(); y += 4)
                for (float x = 3; x < control.width(); x += 4) {
                    const Point p = to_world(control, {x, y});
                    if (p.x < 215 || p.x > 1015 || p.y < 8 || p.y > 680)
                        continue;
                    const Point around[] = {p, {p.x - 2, p.y}, {p.x + 2, p.y}, {p.x, p.y - 2}, {p.x, p.y + 2}};
                    if (std::all_of(std::begin(around), std::end(around), [&](Point q) { return shows(control, q); }))
                        return p;
                }
        }
        return std::nullopt;
    }

    // Drags `group` by a piece it shows until its position is `target`.
    void drag_group_to(const user_interface::BaseControl& plane, const ho_game::PhotoPiecesLayer& group,
                       Point target) {
        const auto from = visible_point(plane, group);
        ASSERT_TRUE(from) << "no visible point on " << group.m_name;
        const Point at = position_of(group);
        drag(*from, {from->x + target.x - at.x, from->y + target.y - at.y});
    }

    // The group of `groups` holding the piece `key`; empty when none.
    static std::shared_ptr<ho_game::PhotoPiecesLayer> group_with(const ho_game::PhotoPiecesLayers& groups,
                                                                 const std::string& key) {
        for (const auto& group : groups)
            if (ho_game::find_piece_in_layer(key, group->pieces))
                return group;
        return nullptr;
    }

    // Makes the sheet `sheet` whole: the group of its first piece goes to `target`, then every
    // other piece's group, in neighbour order, onto the growing sheet (or the sheet onto a group
    // that shows nowhere). `groups` is the level's
    // live list of the sheet's groups.
    void assemble(const user_interface::BaseControl& plane, const ho_game::PhotoPiecesLayers& groups,
                  const std::string& sheet, Point target) {
        SCOPED_TRACE(sheet);
        std::map<std::string, std::shared_ptr<ho_game::PhotoPiece>> by_key;
        for (const auto& group : groups)
            for (const auto& piece : group->pieces)
                by_key[piece->name] = piece;
        const std::string first = sheet + "1";
        ASSERT_TRUE(by_key.count(first));
        ASSERT_NO_FATAL_FAILURE(drag_group_to(plane, *group_with(groups, first), target));
        std::set<std::string> joined{first};
        std::deque<std::string> next{first};
        while (!next.empty()) {
            const auto piece = by_key[next.front()];
            next.pop_front();
            for (const std::string& neighbour : piece->neighbours) {
                if (!joined.insert(neighbour).second)
                    continue;
                next.push_back(neighbour);
                const auto group = group_with(groups, neighbour);
                ASSERT_TRUE(group) << neighbour;
                const auto whole = group_with(groups, first);
                if (group == whole)
                    continue;  // it lay in place already and joined with an earlier drop
                const std::size_t before = groups.size();
                // A group hidden under the others is joined by dropping the sheet onto it: the
                // neighbour lists are mutual.
                if (visible_point(plane, *group))
                    ASSERT_NO_FATAL_FAILURE(drag_group_to(plane, *group, position_of(*whole)));
                else
                    ASSERT_NO_FATAL_FAILURE(drag_group_to(plane, *whole, position_of(*group)));
                ASSERT_EQ(groups.size(), before - 1) << neighbour << " did not join";
            }
        }
    }
};

}  // namespace orv::test
