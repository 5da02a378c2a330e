// The play of the DNA board: selecting and moving cells, the previews of a move, the chains that
// vanish and count down the panel's entries, the new cells after a move and the board-full
// question. All of it runs on the main thread, from the callbacks of the cells and positions.
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/YesNoDialogScreen.h"
#include "orv/ho_game/BaseDNALevelScreen.h"
#include "orv/ho_game/CellsContainer.h"
#include "orv/ho_game/DNAItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <algorithm>
#include <boost/bind/bind.hpp>

#include <deque>
#include <string>
#include <vector>

namespace orv::ho_game {

namespace {

using base_game::MaskedControl;

constexpr int32_t k_side = 10;
constexpr int32_t k_new_cells = 5;  // cells a move without a chain brings
constexpr uint8_t k_centred =
    user_interface::BaseControl::align_centre_x | user_interface::BaseControl::align_centre_y;

int32_t index_of(DNAPathFinder::Point p) {
    return p.x + p.y * k_side;
}

void play(const std::string& sound) {
    base_game::play_sound_effect(base_game::sound_effects_volume(), sound);
}

// The cell's own animation plays towards `marker`, backwards when `reverse`.
void play_cell_to(const MaskedControl& cell, const std::string& marker, bool reverse) {
    if (!cell.m_animation_instance)
        return;
    cell.m_animation_instance->reverse = reverse;
    cell.m_animation_instance->play_until(marker);
}

// The link control's name for the step from `from` to its neighbour `to`: "u" or "d" in the same
// column, else "l" or "r" and then "u" or "d". Odd columns lie half a cell higher than even ones,
// so the neighbour in the same row reads as down from an odd column and as up from an even one.
std::string link_name(DNAPathFinder::Point from, DNAPathFinder::Point to) {
    if (to.x == from.x)
        return to.y < from.y ? "u" : "d";
    const bool up = from.x % 2 == 1 ? to.y < from.y : to.y == from.y;
    return std::string(to.x < from.x ? "l" : "r") + (up ? "u" : "d");
}

}  // namespace

void BaseDNALevelScreen::wire_cell(const std::shared_ptr<MaskedControl>& cell, Point position) {
    const std::weak_ptr<MaskedControl> weak = cell;
    cell->m_enter_callback = [this, weak] { on_cell_enter(weak); };
    cell->m_leave_callback = [this, weak] { on_cell_leave(weak); };
    cell->m_button_up_callback = [this, weak, position] { on_cell_click(weak, position); };
}

void BaseDNALevelScreen::restart_effect(const std::string& name) {
    if (const auto effect = find_animation(name)) {
        effect->time = 0.0f;
        effect->playing = true;
    }
}

void BaseDNALevelScreen::on_cell_enter(const std::weak_ptr<MaskedControl>& cell) {
    clear_pathway();
    if (const auto lit = cell.lock())
        play_cell_to(*lit, "did_activated", false);
}

void BaseDNALevelScreen::on_cell_leave(const std::weak_ptr<MaskedControl>& cell) {
    const auto left = cell.lock();
    if (!left || left == selected_cell)
        return;
    play_cell_to(*left, "did_appear", true);
}

void BaseDNALevelScreen::on_cell_click(const std::weak_ptr<MaskedControl>& cell, Point position) {
    const auto clicked = cell.lock();
    if (!clicked)
        return;
    play("beep_1.wav");
    if (selected_cell && selected_cell != clicked)
        play_cell_to(*selected_cell, "did_appear", true);
    selected_position = position;
    selected_cell = clicked;
    restart_effect("click");
}

void BaseDNALevelScreen::on_empty_cell_enter(Point target) {
    clear_pathway();
    auto& values = cells->values;
    if (!selected_cell || values[static_cast<size_t>(index_of(target))] != 0 ||
        !path_finder->find_path(selected_position, target))
        return;

    // The route runs from the target back to the selected cell, which gets no ghost.
    const std::vector<Point> route = path_finder->result();
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        auto ghost = std::static_pointer_cast<MaskedControl>(selected_cell->clone());
        auto& instance = ghost->m_animation_instance;
        if (instance) {
            instance->bind("control", ghost);
            instance->time = instance->animation->marker_time("pathway");
            instance->playing = false;
        }
        ghost->m_alignment = k_centred;
        if (instance)
            instance->apply_at(-1.0f);
        ghost->disable();
        empty_cells.at(index_of(route[i]))->add_child(ghost);
        pathway.push_back(ghost);
    }

    // The move tried on the board alone, to measure the chain the cell would join.
    int32_t& from = values[static_cast<size_t>(index_of(selected_position))];
    int32_t& to = values[static_cast<size_t>(index_of(target))];
    to = from;
    from = 0;
    path_finder->flood_fill(target);
    from = to;
    to = 0;
    if (static_cast<int32_t>(path_finder->result().size()) >= min_chain) {
        if (links_root)
            links_root->remove_from_parent();
        show_chain_links(target);
    }
}

std::shared_ptr<base_game::LayeredControls> BaseDNALevelScreen::add_link_layer(const std::string& layer,
                                                                               Point at) {
    auto holder = std::make_shared<user_interface::BaseControl>("links", context());
    const auto desc = base_game::get_level_desc(layer);
    if (!desc)
        throw Exception(MessageFormat("the layer file \"" + layer + "\" is missing"));
    auto controls = std::make_shared<base_game::LayeredControls>(context(), holder.get(), desc);
    const auto w = static_cast<float>(controls->original_width);
    const auto h = static_cast<float>(controls->original_height);
    holder->set_size(w, h);
    const auto centre = dna_cell_position(static_cast<uint32_t>(at.x), static_cast<uint32_t>(at.y));
    holder->set_position(centre.x - w / 2, centre.y - h / 2);
    links_root->add_child(holder);
    return controls;
}

void BaseDNALevelScreen::show_chain_links(Point target) {
    const std::vector<Point> chain = path_finder->result();
    links_root = std::make_shared<user_interface::BaseControl>("label", context());
    links_root->set_size(width(), height());
    links_root->disable();
    add_child(links_root);

    // Breadth-first from the target, so that every link is drawn once.
    std::vector<bool> visited(chain.size(), false);
    std::deque<size_t> waiting;
    const auto start = std::find(chain.begin(), chain.end(), target);
    if (start != chain.end()) {
        visited[static_cast<size_t>(start - chain.begin())] = true;
        waiting.push_back(static_cast<size_t>(start - chain.begin()));
    }
    while (!waiting.empty()) {
        const Point c = chain[waiting.front()];
        waiting.pop_front();
        const auto links = add_link_layer("dna_help_links", c);
        for (size_t e = 0; e < chain.size(); ++e) {
            if (visited[e] || !are_cells_adjacent(c, chain[e]))
                continue;
            visited[e] = true;
            waiting.push_back(e);
            // A file without that link shows the chain without it.
            if (const auto link = links->find_control(link_name(c, chain[e])))
                link->m_visible = true;
        }
    }

    add_link_layer("dna_help_cell", target);
    const auto& frame = *links_root->children().back();
    const auto centre = dna_cell_position(static_cast<uint32_t>(target.x), static_cast<uint32_t>(target.y));

    // The cell as it would stand on the target, unscaled and unturned by its animation.
    auto faint = selected_cell->clone();
    faint->set_transform(user_interface::BaseControl::Matrix::identity());
    faint->m_alignment = k_centred;
    faint->set_position(centre.x, centre.y);
    faint->m_colour = user_interface::BaseControl::Colour(1, 1, 1, 0.5f);
    links_root->add_child(faint);

    auto count = std::make_shared<user_interface::TrueTypeTextControl>(context(), "label", "courier", 18, 2);
    count->m_text_alignment = k_centred;
    count->m_colour = user_interface::BaseControl::Colour(1, 1, 1, 0.75f);
    count->set_position(frame.local_transform().e41, frame.local_transform().e42);
    count->set_size(frame.width(), frame.height());
    count->m_text = std::to_wstring(chain.size());
    links_root->add_child(count);
    links_root->update_world_colours();
}

void BaseDNALevelScreen::clear_pathway() {
    for (const auto& ghost : pathway) {
        ghost->m_animation_instance.reset();
        ghost->remove_from_parent();
    }
    pathway.clear();
    if (links_root) {
        links_root->remove_from_parent();
        links_root->remove_all_children();
        links_root.reset();
    }
}

void BaseDNALevelScreen::on_empty_cell_click(Point target) {
    play("beep_0.wav");
    clear_pathway();
    // The selected cell is smaller than its position: a click on the rim around it reaches the
    // position under it, which is not free, and a move onto it would leave the board without the
    // cell that is still drawn there.
    const bool free = cells->values[static_cast<size_t>(index_of(target))] == 0;
    if (selected_cell && free && path_finder->find_path(selected_position, target)) {
        // The cell jumps: the route is not played out.
        const auto cell = selected_cell;
        play_cell_to(*cell, "did_appear", true);
        auto& values = cells->values;
        values[static_cast<size_t>(index_of(target))] =
            values[static_cast<size_t>(index_of(selected_position))];
        values[static_cast<size_t>(index_of(selected_position))] = 0;
        cell->remove_from_parent();
        empty_cells.at(index_of(target))->add_child(cell);
        cell_controls[index_of(target)] = cell;
        cell_controls[index_of(selected_position)] = nullptr;
        wire_cell(cell, target);
        selected_cell.reset();

        if (!try_chain(target))
            for (int32_t i = 0; i < k_new_cells; ++i) {
                // The free-place check draws from rand() too, which keeps the game's sequence.
                const bool placed = add_random_cell();
                const Point left = placed ? cells->random_free_cell() : Point{-1, -1};
                if (left.x < 0 || left.y < 0) {
                    ask_try_or_skip();
                    return;
                }
            }
    }
    restart_effect("click");
}

bool BaseDNALevelScreen::try_chain(Point position) {
    path_finder->flood_fill(position);
    const std::vector<Point> chain = path_finder->result();
    if (static_cast<int32_t>(chain.size()) < min_chain)
        return false;

    const int32_t kind = cells->values[static_cast<size_t>(index_of(position))];
    const std::string& kind_name = cell_templates->controls.at(static_cast<size_t>(kind - 1))->m_name;
    // A copy: finishing the level may change the panel.
    const auto entries = items_panel->entries;
    for (const auto& entry : entries) {
        play("beep_2.ogg");
        const auto* target = dynamic_cast<const DNAItem*>(entry.get());
        // A spent entry stays listed while it leaves; it must not count a second chain.
        if (!target || entry->item_name != kind_name ||
            target->chain_length != static_cast<int32_t>(chain.size()) || entry->count == 0)
            continue;
        items_panel->item_found(nullptr, entry);
        if (entry->count == 0)
            reveal_photos();
        if (items_panel->all_found())
            complete_level();
        break;
    }

    for (const Point& p : chain) {
        if (const auto cell = cell_at(p))
            vanish_cell(cell, p);
        else
            cells->values[static_cast<size_t>(index_of(p))] = 0;
    }
    restart_effect("chain");
    return true;
}

void BaseDNALevelScreen::ask_try_or_skip() {
    auto dialog = std::make_shared<base_game::YesNoDialogScreen>(context(), "try_or_skip", width(), height());
    dialog->m_result_callback = [this](int answer) { on_try_or_skip_answer(answer != 0); };
    dialog->set_size(width(), height());
    m_manager->push_screen(dialog, base_game::sat_fade, false);
}

void BaseDNALevelScreen::on_try_or_skip_answer(bool yes) {
    if (yes)
        add_action_after_show(
            std::make_shared<base_game::CallbackAction>(boost::bind(&BaseDNALevelScreen::reset_board, this)),
            0.0f);
    else
        add_action_after_show(std::make_shared<base_game::CallbackAction>(
                                  boost::bind(&SimpleGameLevelScreen::skip_level, this)),
                              0.0f);
}

void BaseDNALevelScreen::set_up_stage(const std::vector<Target>& targets,
                                      std::map<int32_t, std::string> stage_photos) {
    for (const Target& target : targets)
        add_target(cell_templates->controls.at(static_cast<size_t>(target.kind - 1))->m_name, target.length,
                   target.count);
    photos = std::move(stage_photos);
}

}  // namespace orv::ho_game
