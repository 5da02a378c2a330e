// The saved state of a hidden-object level: what is left in each stage, what was found, the
// tickets with what they require and which are checked, and the object under the camera picture.
// The reader finds the sections by name and the entries inside them by position.
#include "orv/ho_game/BaseHOLevelScreen.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/base_game/ParameterStack.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SoundSourcesContainer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace orv::ho_game {

namespace {

using base_game::Parameter;
using ParameterPtr = std::shared_ptr<Parameter>;

int32_t count_of(std::size_t size) {
    return static_cast<int32_t>(size);
}

// The entries of a list section: as many children as its value counts, no more than it has. A
// missing section, or a count that is no number, lists nothing.
std::vector<ParameterPtr> listed(const ParameterPtr& section) {
    if (!section)
        return {};
    const std::string& text = section->value();
    char* end = nullptr;
    errno = 0;
    const long count = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || count <= 0)
        return {};
    const auto& children = section->parameters();
    const std::size_t taken = std::min(children.size(), static_cast<std::size_t>(count));
    return {children.begin(), children.begin() + static_cast<std::ptrdiff_t>(taken)};
}

bool holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// True when `control` is `other` or one of its parents: laying `control` on `other` would make the
// tree a loop.
bool encloses(const user_interface::BaseControl* control, const user_interface::BaseControl* other) {
    for (; other; other = other->parent())
        if (other == control)
            return true;
    return false;
}

}  // namespace

std::shared_ptr<base_game::Parameter> BaseHOLevelScreen::save_state() const {
    auto root = SimpleGameLevelScreen::save_state();
    base_game::ParameterStack stack(root);

    stack.push_int("layers", count_of(stages.size()));
    for (const Stage& stage : stages) {
        stack.push_string("layer_name", stage.name);
        stack.push_int("items", count_of(stage.items.size()));
        for (const auto& control : stage.items)
            stack.add_string("item", control->m_name);
        stack.pop();
        stack.pop();
    }
    stack.pop();

    for (const auto& [section, names] : {std::pair{"done_items", &found_items}, {"done_tickets", &revealed_tickets}}) {
        stack.push_int(section, count_of(names->size()));
        for (const std::string& name : *names)
            stack.add_string("item", name);
        stack.pop();
    }

    stack.push_int("tickets", count_of(tickets.size()));
    for (const auto& [dependency, ticket] : tickets) {
        stack.push_string("item", dependency);
        stack.add_string("name", ticket->control->m_name);
        stack.add_bool("visible", ticket->control->m_visible);
        stack.pop();
    }
    stack.pop();

    stack.push_int("tickets_deps", count_of(tickets.size()));
    for (const auto& [dependency, ticket] : tickets) {
        stack.push_string("name", dependency);
        stack.push_int("deps", count_of(ticket->prerequisites.size()));
        for (const Ticket* required : ticket->prerequisites)
            stack.add_string("dep_name", required->dependency);
        stack.pop();
        stack.pop();
    }
    stack.pop();

    stack.push_int("checked_tickets", count_of(checked_tickets.size()));
    for (const std::string& name : checked_tickets)
        stack.add_string("ticket", name);
    stack.pop();

    stack.add_string("hinted_item", hinted_item);
    return root;
}

void BaseHOLevelScreen::load_state(const std::shared_ptr<base_game::Parameter>& state) {
    SimpleGameLevelScreen::load_state(state);
    if (!state)
        return;

    // Stages, each object registered once, whichever stage lists it first.
    std::set<std::string> staged;
    for (const ParameterPtr& stage : listed(state->find_child("layers"))) {
        add_stage(stage->value());
        if (stage->parameters().empty())
            continue;
        for (const ParameterPtr& entry : listed(stage->parameters().front())) {
            const std::string& name = entry->value();
            if (!staged.insert(name).second)
                continue;
            if (const auto control = layers->find_control(name))
                register_scene_item(control);
        }
    }

    // Found objects stay gone, with their shadows and their sounds; one a stage still lists is not found.
    for (const ParameterPtr& entry : listed(state->find_child("done_items"))) {
        const std::string& name = entry->value();
        if (staged.count(name))
            continue;
        found_items.push_back(name);
        const auto control = layers->find_control(name);
        if (!control)
            continue;
        if (sound_sources)
            sound_sources->stop_source(name);
        control->m_visible = false;
        if (const auto shadow = layers->find_control(name + " -shadow"))
            shadow->m_visible = false;
    }

    for (const ParameterPtr& entry : listed(state->find_child("done_tickets")))
        revealed_tickets.push_back(entry->value());

    // Tickets, a shown one at the end of its reveal; a tool already uncovered is not asked for again.
    for (const ParameterPtr& entry : listed(state->find_child("tickets"))) {
        const std::string& dependency = entry->value();
        const ParameterPtr ticket_name = entry->find_child("name");
        const ParameterPtr visible = entry->find_child("visible");
        const auto object = layers->find_control(dependency);
        const auto control = ticket_name ? layers->find_control(ticket_name->value()) : nullptr;
        // A damaged list may name an object twice (its tool would be counted twice) or lay a
        // ticket on itself or on a ticket lying on it.
        if (!object || !control || tickets.count(dependency) || encloses(control.get(), object.get()))
            continue;
        const std::shared_ptr<Ticket> ticket = create_ticket(control, object);
        register_ticket(dependency, ticket, holds(revealed_tickets, dependency));
        if (visible && visible->value() == "true") {
            control->m_visible = true;
            if (const auto reveal = find_animation(control->m_name)) {
                reveal->time = reveal->animation->marker_time("default_end");
                reveal->apply_at(-1.0f);
            }
        }
    }

    for (const ParameterPtr& entry : listed(state->find_child("tickets_deps"))) {
        const auto ticket = tickets.find(entry->value());
        const ParameterPtr required = entry->find_child("deps");
        if (ticket == tickets.end() || !required)
            continue;
        for (const ParameterPtr& name : listed(required))
            if (const auto prerequisite = tickets.find(name->value()); prerequisite != tickets.end())
                ticket->second->prerequisites.push_back(prerequisite->second.get());
    }

    check_progress(true);

    // Checked tickets get their numbers again in the order they were checked; a name without a
    // ticket, or one listed twice, would count the tickets' entry down for nothing.
    for (const ParameterPtr& entry : listed(state->find_child("checked_tickets"))) {
        const std::string& dependency = entry->value();
        if (tickets.count(dependency) && !holds(checked_tickets, dependency))
            checked_tickets.push_back(dependency);
    }
    for (const std::string& dependency : checked_tickets) {
        Ticket* ticket = tickets.at(dependency).get();
        ticket->checked = true;
        run_ticket_handlers(*ticket, true);
        number_ticket(ticket);
    }
    // Saved between the last ticket and the level's end: nothing is left, so the end must come again.
    if (!tickets.empty() && stages.empty() && items_panel->all_found())
        complete_after_delay(true);

    if (const ParameterPtr hinted = state->find_child("hinted_item"); hinted && !hinted->value().empty()) {
        hinted_item = hinted->value();
        const std::string name = hinted_item;
        add_action_after_show(std::make_shared<base_game::CallbackAction>([this, name] { show_camera_picture(name); }),
                              0.0f);
    }
}

}  // namespace orv::ho_game
