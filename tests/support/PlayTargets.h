#pragma once
// Where a player clicks and drags: a point of a control's hit area, the run of a drag that lays a
// piece at a place, and what a hidden-object level asks for next. Shared by the level tests and
// the whole-program runs, which play levels alike.
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/BaseHOLevelScreen.h"
#include "orv/ho_game/BaseItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/Ticket.h"
#include "orv/user_interface/BaseControl.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv::test {

// The point of `control`'s hit area (its mask, where it has one) nearest the middle of its box, in
// design-area pixels; none when nothing of it can be hit.
inline std::optional<user_interface::BaseControl::Point> point_on(const user_interface::BaseControl& control) {
    std::optional<user_interface::BaseControl::Point> best;
    float best_distance = 0;
    // Local coordinates start at the box's corner, which alignment moves off the origin.
    const auto box = control.alignment_offset();
    const float cx = box.x + control.width() / 2;
    const float cy = box.y + control.height() / 2;
    for (float y = box.y + 1; y < box.y + control.height(); y += 2)
        for (float x = box.x + 1; x < box.x + control.width(); x += 2) {
            if (!control.contains_point({x, y}))
                continue;
            const float distance = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (!best || distance < best_distance) {
                best = user_interface::BaseControl::Point{x, y};
                best_distance = distance;
            }
        }
    if (!best)
        return best;
    const auto world_point =
        user_interface::BaseControl::Matrix::transform({best->x, best->y, 0, 1}, control.world_transform());
    return user_interface::BaseControl::Point{world_point.x, world_point.y};
}

// Where a drag of `piece` by its picture (its first child) starts and ends, in design-area
// pixels, so that the piece comes to lie at `to`, a position in its parent as its own is: the
// point on the picture nearest its middle, and that point moved as far as the piece must go.
// None when nothing of the picture can be hit.
inline std::optional<std::pair<user_interface::BaseControl::Point, user_interface::BaseControl::Point>>
drag_points(const user_interface::BaseControl& piece, user_interface::BaseControl::Point to) {
    using Point = user_interface::BaseControl::Point;
    if (piece.children().empty() || !piece.parent())
        return std::nullopt;
    const auto from = point_on(*piece.children().front());
    if (!from)
        return std::nullopt;
    const auto& parent = piece.parent()->world_transform();
    const auto in_world = [&parent](float x, float y) {
        return user_interface::BaseControl::Matrix::transform({x, y, 0, 1}, parent);
    };
    const auto now = in_world(piece.local_transform().e41, piece.local_transform().e42);
    const auto then = in_world(to.x, to.y);
    return std::pair{*from, Point{from->x + then.x - now.x, from->y + then.y - now.y}};
}

// What a player clicks next: a ticket the ticket stage allows, else an object of the current
// stage or a tool whose entry the panel shows.
inline const user_interface::BaseControl* next_target(const ho_game::BaseHOLevelScreen& level) {
    if (level.items_panel->find_item("ticket")) {
        for (const auto& [dependency, ticket] : level.tickets) {
            const bool ready = std::all_of(ticket->prerequisites.begin(), ticket->prerequisites.end(),
                                           [](const ho_game::Ticket* required) { return required->checked; });
            if (!ticket->checked && ready && ticket->control->m_visible)
                return ticket->control.get();
        }
        return nullptr;
    }
    std::vector<const user_interface::BaseControl*> wanted;
    if (!level.stages.empty())
        for (const auto& control : level.stages.front().items)
            wanted.push_back(control.get());
    for (const auto& [dependency, ticket] : level.tickets)
        if (std::find(level.revealed_tickets.begin(), level.revealed_tickets.end(), dependency) ==
                level.revealed_tickets.end() &&
            dependency.find(" -t") != std::string::npos)
            wanted.push_back(level.layers->find_control(dependency).get());
    for (const auto* control : wanted) {
        const auto entry = level.items_panel->find_shown_item(ho_game::item_base_name(control->m_name));
        if (entry && entry->count > 0 && control->m_enabled && control->m_visible)
            return control;
    }
    return nullptr;
}

}  // namespace orv::test
