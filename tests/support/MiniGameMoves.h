#pragma once
// A player's next move in each mini-game, read from the screen's state: where to click, or where
// to press and where to let go. Shared by the level tests, which play the mini-games on a rig, and
// the whole-program runs, which play them in the real program: the way each is solved is written
// once. Every point is in design-area pixels; no move means the game asks for nothing now (solved,
// or something glides).
#include "orv/base_game/CircleControl.h"
#include "orv/base_game/DraggingControl.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BaseDNALevelScreen.h"
#include "orv/ho_game/BaseDifferencesLevelScreen.h"
#include "orv/ho_game/CellsContainer.h"
#include "orv/ho_game/DNAItem.h"
#include "orv/ho_game/DNAPathFinder.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/PhotoPiecesLayer.h"
#include "orv/ho_game/RoundLevelScreen.h"
#include "orv/ho_game/StatueLevelScreen.h"
#include "orv/user_interface/BaseControl.h"

#include <algorithm>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PlayTargets.h"

namespace orv::test {

using Point = user_interface::BaseControl::Point;

// A press at `from` and a release at `to`: a click when they are one point.
struct Move {
    Point from;
    Point to;
    bool is_click() const { return from.x == to.x && from.y == to.y; }
};

inline Point to_world(const user_interface::BaseControl& control, Point local) {
    const auto row =
        user_interface::BaseControl::Matrix::transform({local.x, local.y, 0, 1}, control.world_transform());
    return {row.x, row.y};
}

inline Point position_of(const user_interface::BaseControl& control) {
    return {control.local_transform().e41, control.local_transform().e42};
}

// --- Torn pieces (paper puzzles, photos) ---

// A point where `group` shows a piece and no group above it on `plane` does, clear of the menu
// bar and the items panel; empty when there is none. The press travels down the tree in whole
// pixels, so a point on the very edge of a mask may land on either side of it: the point is taken
// only when the same holds 2 pixels around it.
inline std::optional<Point> visible_point(const user_interface::BaseControl& plane,
                                          const ho_game::PhotoPiecesLayer& group) {
    using user_interface::BaseControl;
    const auto& siblings = plane.children();
    const auto self =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &group; });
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
                if (std::all_of(std::begin(around), std::end(around),
                                [&](Point q) { return shows(control, q); }))
                    return p;
            }
    }
    return std::nullopt;
}

// The group of `groups` holding the piece `key`; empty when none.
inline std::shared_ptr<ho_game::PhotoPiecesLayer> group_with(const ho_game::PhotoPiecesLayers& groups,
                                                             const std::string& key) {
    for (const auto& group : groups)
        if (ho_game::find_piece_in_layer(key, group->pieces))
            return group;
    return nullptr;
}

// A drag of `group` by a piece it shows that brings its position to `target` (in its parent).
inline std::optional<Move> group_drag(const user_interface::BaseControl& plane,
                                      const ho_game::PhotoPiecesLayer& group, Point target) {
    const auto from = visible_point(plane, group);
    if (!from)
        return std::nullopt;
    const Point at = position_of(group);
    return Move{*from, {from->x + target.x - at.x, from->y + target.y - at.y}};
}

// The next move that makes the sheet `sheet` whole: the group of its first piece goes to `target`,
// then every other piece's group, in neighbour order from the first, onto the growing sheet (or
// the sheet onto a group that shows nowhere, the neighbour lists being mutual). `groups` is the
// level's live list of the sheet's groups; none once it is one group.
inline std::optional<Move> next_piece_move(const user_interface::BaseControl& plane,
                                           const ho_game::PhotoPiecesLayers& groups, const std::string& sheet,
                                           Point target) {
    const std::string first = sheet + "1";
    const auto whole = group_with(groups, first);
    if (!whole || groups.size() <= 1)
        return std::nullopt;
    const Point at = position_of(*whole);
    if (whole->pieces.size() == 1 && (std::fabs(at.x - target.x) > 0.5f || std::fabs(at.y - target.y) > 0.5f))
        return group_drag(plane, *whole, target);
    std::map<std::string, std::shared_ptr<ho_game::PhotoPiece>> by_key;
    for (const auto& group : groups)
        for (const auto& piece : group->pieces)
            by_key[piece->name] = piece;
    std::set<std::string> seen{first};
    std::deque<std::string> next{first};
    while (!next.empty()) {
        const auto piece = by_key[next.front()];
        next.pop_front();
        for (const std::string& neighbour : piece->neighbours) {
            if (!seen.insert(neighbour).second)
                continue;
            const auto group = group_with(groups, neighbour);
            if (group && group != whole) {
                if (visible_point(plane, *group))
                    return group_drag(plane, *group, position_of(*whole));
                return group_drag(plane, *whole, position_of(*group));
            }
            next.push_back(neighbour);
        }
    }
    return std::nullopt;
}

// --- Rings ---

// A click on the ring named `name`, half way across the part of it no smaller ring covers, above
// the centre: a turn never takes the ring's picture away from there.
inline std::optional<Move> ring_click(const ho_game::RoundLevelScreen& level, const std::string& name) {
    const auto radius = [](const base_game::CircleControl& ring) { return ring.m_child->width() / 2; };
    const float outer = radius(*level.circles.at(name));
    float inner = 0;
    for (const auto& [other, ring] : level.circles)
        if (radius(*ring) < outer)
            inner = std::max(inner, radius(*ring));
    const Point at = to_world(*level.plane, {ho_game::RoundLevelScreen::k_centre_x,
                                             ho_game::RoundLevelScreen::k_centre_y - (outer + inner) / 2});
    return Move{at, at};
}

// The next click that aligns the rings: each ring turned on to the first ring by name. A start
// that happens to be aligned waits for a click, so the last ring is turned once round; none once
// the rings have locked.
inline std::optional<Move> next_ring_click(const ho_game::RoundLevelScreen& level) {
    if (level.circles.empty() || !level.circles.begin()->second->m_enabled)
        return std::nullopt;
    const float reference = level.circles.begin()->second->m_angle;
    for (const auto& [name, ring] : level.circles) {
        const float gap = std::remainder(reference - ring->m_angle, 2 * 3.1415927f);
        if (std::fabs(gap) > ho_game::RoundLevelScreen::k_tolerance)
            return ring_click(level, name);
    }
    return ring_click(level, level.circles.rbegin()->first);
}

// --- Differences ---

// A drag of a loose piece, by its picture, onto its place in the right picture; none while a hint
// glides one or once all are placed.
inline std::optional<Move> next_difference_drag(const ho_game::BaseDifferencesLevelScreen& level) {
    if (!level.hinted_item.empty())
        return std::nullopt;
    for (const auto& [key, carrier] : level.carriers) {
        if (std::find(level.placed_pieces.begin(), level.placed_pieces.end(), key) !=
            level.placed_pieces.end())
            continue;
        const auto from = point_on(*carrier->children().front());
        if (!from)
            continue;
        const auto& place = level.drop_points.at("!" + key);
        const Point now = position_of(*carrier);
        return Move{*from, {from->x + place.x - now.x, from->y + place.y - now.y}};
    }
    return std::nullopt;
}

// --- Statue ---

// A drag of a piece whose prerequisites are in, by its loose picture, to where its held picture
// covers its place; none once the statue is whole.
inline std::optional<Move> next_statue_drag(const ho_game::StatueLevelScreen& level) {
    for (const auto& [name, piece] : level.pieces) {
        const bool ready = std::all_of(piece->prerequisites.begin(), piece->prerequisites.end(),
                                       [](const ho_game::StatuePiece* required) { return required->placed; });
        if (piece->placed || !ready)
            continue;
        const auto from = point_on(*piece->picture);
        if (!from)
            continue;
        const auto& held = *level.held_pictures.at(name);
        const auto& placed = *piece->placed_picture;
        const auto& carrier = level.drag_controls.at(name)->local_transform();
        const Point by{placed.local_transform().e41 - (carrier.e41 + held.local_transform().e41),
                       placed.local_transform().e42 - (carrier.e42 + held.local_transform().e42)};
        return Move{*from, {from->x + by.x, from->y + by.y}};
    }
    return std::nullopt;
}

// --- DNA ---

// A plan of one DNA move: the cell on `from` goes to the free position `to`.
struct DNAMove {
    ho_game::DNAPathFinder::Point from;
    ho_game::DNAPathFinder::Point to;
};

// The board's positions as the player reads them: a kind (1 to 4), or 0 where a position is free.
// Positions whose cell is still fading out count as taken: they take no click yet.
inline std::vector<int32_t> dna_board_of(const ho_game::BaseDNALevelScreen& level) {
    std::vector<int32_t> board = level.cells->values;
    for (int32_t i = 0; i < int32_t(board.size()); ++i) {
        const auto cell = level.cell_at({i % 10, i / 10});
        if (board[size_t(i)] == 0 && cell && cell->parent())
            board[size_t(i)] = -1;
    }
    return board;
}

// The player's plan on a DNA board: of every move a free route allows, the one that forms a chain
// the panel asks for; else one that clears a chain of a kind no longer asked for; else the one that
// grows a chain of a kind still asked for the most without reaching a size the panel does not ask
// for, or that leaves one cell across a free position from a chain of five when seven are asked
// for (the next cell there joins them). None when no cell can move. The moves are tried on a copy
// of the board, measured by the game's own path finder.
inline std::optional<DNAMove> plan_dna_move(const ho_game::BaseDNALevelScreen& level) {
    using ho_game::DNAPathFinder;
    const auto board = std::make_shared<ho_game::CellsContainer>();
    board->values = dna_board_of(level);
    std::vector<int32_t>& kinds = board->values;
    DNAPathFinder finder(board);
    const auto at = [](int32_t i) { return DNAPathFinder::Point{i % 10, i / 10}; };
    const auto chain_size = [&](int32_t i) {
        finder.flood_fill(at(i));
        return int32_t(finder.result().size());
    };
    // The lengths still asked for, by kind.
    std::map<int32_t, std::set<int32_t>> wanted;
    for (const auto& entry : level.items_panel->entries) {
        const auto* target = dynamic_cast<const ho_game::DNAItem*>(entry.get());
        if (!target || target->count == 0)
            continue;
        const auto& templates = level.cell_templates->controls;
        for (std::size_t k = 0; k < templates.size(); ++k)
            if (templates[k]->m_name == target->item_name)
                wanted[int32_t(k + 1)].insert(target->chain_length);
    }
    std::optional<DNAMove> best;
    int best_score = 0;
    for (int32_t from = 0; from < 100; ++from) {
        const int32_t kind = kinds[size_t(from)];
        if (kind <= 0)
            continue;
        const int32_t own_chain = chain_size(from);
        const auto asked = wanted.find(kind);
        for (int32_t to = 0; to < 100; ++to) {
            if (kinds[size_t(to)] != 0 || !finder.find_path(at(from), at(to)))
                continue;
            kinds[size_t(from)] = 0;
            kinds[size_t(to)] = kind;
            const int32_t size = chain_size(to);
            int score;
            if (size >= level.min_chain)
                score = asked == wanted.end() ? 500 : asked->second.count(size) ? 1000 + size : -1000;
            else if (asked == wanted.end())
                score = 1;
            else {
                score = 10 * size - own_chain;
                // A cell one free position away from a chain of five, when seven are asked for.
                if (asked->second.count(7) && size == 1)
                    for (int32_t gap = 0; gap < 100; ++gap) {
                        if (kinds[size_t(gap)] != 0 || !ho_game::are_cells_adjacent(at(to), at(gap)))
                            continue;
                        for (int32_t q = 0; q < 100; ++q)
                            if (q != to && kinds[size_t(q)] == kind &&
                                ho_game::are_cells_adjacent(at(gap), at(q)) && chain_size(q) == 5)
                                score = std::max(score, 45 - own_chain);
                    }
            }
            kinds[size_t(to)] = 0;
            kinds[size_t(from)] = kind;
            if (!best || score > best_score) {
                best = DNAMove{at(from), at(to)};
                best_score = score;
            }
        }
    }
    return best;
}

// The next click on a DNA board: the hint when the board is crowded and the hint is charged
// (it clears cells), else the cell of the planned move, or, once it is selected, the position it
// goes to. None while nothing is asked for or nothing can move.
inline std::optional<Move> next_dna_click(const ho_game::BaseDNALevelScreen& level) {
    if (level.items_panel->remaining_total() == 0)
        return std::nullopt;
    const std::vector<int32_t> board = dna_board_of(level);
    if (std::count(board.begin(), board.end(), -1) > 0)
        return std::nullopt;  // cells still fade out
    const auto taken = std::count_if(board.begin(), board.end(), [](int32_t kind) { return kind != 0; });
    if (taken >= 75 && level.hints_enabled && level.hint_button && level.hint_button->m_visible &&
        level.hint_timer >= level.hint_time)
        if (const auto at = point_on(*level.hint_button))
            return Move{*at, *at};
    const auto plan = plan_dna_move(level);
    if (!plan)
        return std::nullopt;
    const bool chosen = level.selected_cell && level.selected_position.x == plan->from.x &&
                        level.selected_position.y == plan->from.y;
    const auto& control =
        chosen ? *level.empty_cells.at(plan->to.x + 10 * plan->to.y) : *level.cell_at(plan->from);
    const auto at = point_on(control);
    if (!at)
        return std::nullopt;
    return Move{*at, *at};
}

}  // namespace orv::test
