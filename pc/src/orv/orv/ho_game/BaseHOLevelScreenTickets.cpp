// Tickets: slips hidden on scene objects, uncovered when their object is found and collected in
// the last stage of a story level, in the order their prerequisites allow.
#include "orv/ho_game/BaseHOLevelScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/HOItem.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TrueTypeTextControl.h"

#include <string>

namespace orv::ho_game {

namespace {

constexpr const char* k_ticket_mark = "ticket -";
constexpr const char* k_tickets_entry = "ticket";
// The one dependency whose ticket a level handler uncovers, not the start of the ticket stage.
constexpr const char* k_handler_revealed_dependency = "particle_statue";
constexpr int32_t k_ticket_hit_margin = 5;

bool contains(const std::string& name, const std::string& fragment) {
    return name.find(fragment) != std::string::npos;
}

// A ticket name after its first "-": "3 -1 -2 [key -t]" for "ticket -3 -1 -2 [key -t]".
std::string after_first_dash(const std::string& name) {
    const std::size_t dash = name.find('-');
    return dash == std::string::npos ? name : name.substr(dash + 1);
}

}  // namespace

void BaseHOLevelScreen::setup_tickets() {
    for (const auto& control : layers->controls) {
        const std::string& name = control->m_name;
        if (!contains(name, k_ticket_mark))
            continue;
        const std::size_t open = name.find('[');
        if (open == std::string::npos)
            continue;  // left as the layer file shows it
        const std::size_t close = name.find(']', open + 1);
        const std::string dependency =
            name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        const auto dependency_control = layers->find_control(dependency);
        if (!dependency_control)
            continue;
        register_ticket(dependency, create_ticket(control, dependency_control), false);
    }
    link_ticket_prerequisites();
}

void BaseHOLevelScreen::hide_tickets() {
    for (const auto& control : layers->controls)
        if (contains(control->m_name, k_ticket_mark))
            control->m_visible = false;
}

std::shared_ptr<Ticket> BaseHOLevelScreen::create_ticket(
    const std::shared_ptr<user_interface::BaseControl>& ticket_control,
    const std::shared_ptr<user_interface::BaseControl>& dependency) {
    auto ticket = std::make_shared<Ticket>();
    ticket->dependency = dependency->m_name;
    ticket->control = ticket_control;

    auto reveal = std::make_shared<base_game::AnimationInstance>(level_animation("ticket"));
    reveal->bind("control", ticket_control);
    reveal->channels = base_game::ch_colours;
    reveal->apply_at(-1.0f);
    add_animation(ticket_control->m_name, reveal);

    ticket_control->m_visible = false;
    // The ticket may stick out of the object it lies on.
    ticket_control->m_clip_children = false;
    dependency->m_clip_children = false;
    // From now on the ticket moves, hides and shows with its object, where it is drawn now.
    const user_interface::BaseControl::Matrix local =
        ticket_control->world_transform() *
        user_interface::BaseControl::Matrix::inverse(dependency->world_transform());
    ticket_control->set_transform(local);
    ticket_control->remove_from_parent();
    dependency->add_child(ticket_control);
    return ticket;
}

void BaseHOLevelScreen::register_ticket(const std::string& dependency, const std::shared_ptr<Ticket>& ticket,
                                        bool revealed) {
    tickets[dependency] = ticket;
    if (revealed || !contains(dependency, " -t"))
        return;
    // A tool is found for the ticket on it: an entry of its own, in no stage, so it holds none back.
    const auto tool = layers->find_control(dependency);
    if (!tool)
        return;
    give_check_animation(tool, "item_check");
    base_game::MaskedControl* clicked = tool.get();
    tool->m_click_callback = [this, clicked] { on_item_clicked(clicked); };
    const std::string base = item_base_name(dependency);
    std::shared_ptr<BaseItem> entry = items_panel->find_item(base);
    if (!entry) {
        const std::shared_ptr<HOItem> item = add_panel_entry(base, false);
        item->add_tool_icon();
        entry = item;
    }
    count_instance(*entry, *tool);
}

void BaseHOLevelScreen::link_ticket_prerequisites() {
    std::map<std::string, Ticket*> by_id;
    for (const auto& [dependency, ticket] : tickets) {
        const std::string rest = after_first_dash(ticket->control->m_name);
        by_id[rest.substr(0, rest.find(' '))] = ticket.get();
    }
    for (const auto& [dependency, ticket] : tickets) {
        std::string rest = after_first_dash(ticket->control->m_name);
        if (const std::size_t bracket = rest.find(" ["); rest.size() >= 2 && bracket != std::string::npos)
            rest.erase(bracket);
        const std::size_t dash = rest.find('-');
        if (dash == std::string::npos)
            continue;
        rest.erase(0, dash);
        // "-1 -2": each "-" opens an id that runs to the next space.
        while (!rest.empty()) {
            rest.erase(0, 1);
            const std::string id = rest.substr(0, rest.find(' '));
            rest.erase(0, id.size());
            if (!rest.empty())
                rest.erase(0, 1);
            if (const auto required = by_id.find(id); required != by_id.end())
                ticket->prerequisites.push_back(required->second);
        }
    }
}

void BaseHOLevelScreen::reveal_ticket(const std::string& dependency) {
    const auto ticket = tickets.find(dependency);
    if (ticket == tickets.end())
        return;
    const auto& control = ticket->second->control;
    control->m_visible = true;
    if (const auto reveal = find_animation(control->m_name)) {
        reveal->end_time = -1.0f;
        reveal->playing = true;
    }
}

std::string BaseHOLevelScreen::ticket_control_name(const std::string& dependency) const {
    const auto ticket = tickets.find(dependency);
    return ticket == tickets.end() ? std::string() : ticket->second->control->m_name;
}

void BaseHOLevelScreen::begin_ticket_stage(bool restore) {
    on_tickets_start(restore);
    create_help_panel("help_tickets", 0);
    // Counts the tickets; the help panel stands where its row would be.
    auto entry = std::make_shared<HOItem>(context(), k_tickets_entry, std::string(), HOItem::Vector{0, 0},
                                          HOItem::Vector{0, 0});
    entry->m_visible = false;
    items_panel->add_item(entry);

    for (const auto& [dependency, ticket] : tickets) {
        const auto& control = ticket->control;
        control->m_hit_margin = k_ticket_hit_margin;
        if (auto* button = dynamic_cast<user_interface::BaseButtonControl*>(control.get())) {
            Ticket* clicked = ticket.get();
            button->m_click_callback = [this, clicked] { check_ticket(clicked); };
        }
        // The object may have been disabled when it was found: the ticket on it must still hear clicks.
        if (user_interface::BaseControl* object = control->parent()) {
            object->m_always_receive = true;
            object->m_enabled = true;
        }
        if (ticket->dependency != k_handler_revealed_dependency && !control->m_visible)
            reveal_ticket(dependency);
        control->m_enabled = true;
        count_instance(*entry, *control);
    }

    if (const user_interface::BaseControl* first = tickets.begin()->second->control->parent())
        pan_to_centre_of(*first);
}

void BaseHOLevelScreen::check_ticket(Ticket* ticket) {
    for (const Ticket* required : ticket->prerequisites)
        if (!required->checked)
            return;  // the release stays a wrong click
    ticket->checked = true;
    base_game::play_sound_effect(base_game::sound_effects_volume(), "ticket_mark.wav");
    checked_tickets.push_back(ticket->dependency);
    run_ticket_handlers(*ticket, false);
    number_ticket(ticket);
    error_level = 0.0f;
    error_sound_pending = false;
    if (items_panel->all_found())
        complete_after_delay();
}

void BaseHOLevelScreen::run_ticket_handlers(const Ticket& ticket, bool restore) {
    for (const auto& [key, handler] : ticket_handlers)
        if (contains(ticket.control->m_name, key) && handler)
            handler(restore);
}

void BaseHOLevelScreen::number_ticket(Ticket* ticket) {
    ++ticket_number;
    auto number = std::make_shared<user_interface::TrueTypeTextControl>(context(), "ticket_number", "impact", 24,
                                                                        render_system::font_flag_bold);
    number->m_text_alignment = user_interface::BaseControl::align_centre_x | user_interface::BaseControl::align_centre_y;
    number->m_colour = {0, 0, 0, 1};
    number->update_world_colours();
    number->set_position(8.0f, 3.0f);
    number->set_size(15.0f, 45.0f);
    number->m_text = std::to_wstring(ticket_number);
    ticket->control->add_child(number);
    ticket->control->disable();
    // A restore may number a ticket before the ticket stage made its entry.
    if (const auto entry = items_panel->find_item(k_tickets_entry))
        items_panel->item_found(ticket->control.get(), entry);
}

}  // namespace orv::ho_game
