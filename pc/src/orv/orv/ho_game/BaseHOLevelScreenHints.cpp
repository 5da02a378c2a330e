// Hints: the camera picture laid over an object the panel asks for, a tool found outright when no
// such object is shown, and a ticket checked for the player in the ticket stage.
#include "orv/ho_game/BaseHOLevelScreen.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/ho_game/CameraPicture.h"
#include "orv/ho_game/ItemsContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_picture_layer = "kodak_picture";
constexpr float k_picture_margin = 0.25f;  // the picture is this much of its size larger than the object needs

std::size_t draw_below(std::size_t count) {
    return static_cast<unsigned>(std::rand()) % count;
}

}  // namespace

bool BaseHOLevelScreen::show_hint() {
    click_pending = true;
    if (!hints_available)
        return false;
    if (stages.empty())
        return !tickets.empty() && hint_ticket();

    // The picture lifts its object out of its parent: an object a scene animation is moving
    // would be placed by it in the picture as in its old parent, far from the picture. The hint
    // waits for such an object to rest.
    bool shown = false;
    std::vector<user_interface::BaseControl*> pictured;
    for (const auto& control : stages.front().items)
        if (items_panel->find_shown_item(item_base_name(control->m_name))) {
            shown = true;
            if (!moved_by_an_animation(control))
                pictured.push_back(control.get());
        }
    if (!pictured.empty()) {
        show_camera_picture(pictured[draw_below(pictured.size())]->m_name);
        return true;
    }
    if (shown)
        return false;

    // No object of the stage is in view of the panel: a tool whose entry is shown is found for
    // the player. One already found or uncovered is left out, or its entry would count down twice.
    std::vector<user_interface::BaseControl*> tools;
    for (const auto& [dependency, ticket] : tickets) {
        const auto control = layers->find_control(dependency);
        if (!control || !items_panel->find_shown_item(item_base_name(dependency)))
            continue;
        const auto listed = [&dependency = dependency](const std::vector<std::string>& names) {
            return std::find(names.begin(), names.end(), dependency) != names.end();
        };
        if (!listed(found_items) && !listed(revealed_tickets))
            tools.push_back(control.get());
    }
    if (tools.empty())
        return false;
    hint_dependency_item(tools[draw_below(tools.size())]);
    return true;
}

bool BaseHOLevelScreen::moved_by_an_animation(const std::shared_ptr<user_interface::BaseControl>& control) const {
    const std::weak_ptr<user_interface::BaseControl> bound = control;
    return std::any_of(animations().begin(), animations().end(), [&bound](const auto& named) {
        const auto& instance = named.second;
        return instance && instance->playing && (instance->channels & base_game::ch_transform) &&
               instance->bindings.count(bound);
    });
}

void BaseHOLevelScreen::hint_dependency_item(user_interface::BaseControl* control) {
    on_item_clicked(control);
    pan_to_centre_of(*control);
}

bool BaseHOLevelScreen::hint_ticket() {
    const auto checkable = [](const Ticket& ticket) {
        return !ticket.checked && std::all_of(ticket.prerequisites.begin(), ticket.prerequisites.end(),
                                              [](const Ticket* required) { return required->checked; });
    };
    // Drawing blindly among blocked tickets would never end.
    if (std::none_of(tickets.begin(), tickets.end(), [&](const auto& entry) { return checkable(*entry.second); }))
        return false;
    Ticket* drawn = nullptr;
    while (!drawn) {
        auto at = tickets.begin();
        std::advance(at, static_cast<std::ptrdiff_t>(draw_below(tickets.size())));
        if (checkable(*at->second))
            drawn = at->second.get();
    }
    drawn->checked = true;
    if (const auto object = layers->find_control(drawn->dependency))
        pan_to_centre_of(*object);
    check_ticket(drawn);
    return true;
}

void BaseHOLevelScreen::show_camera_picture(const std::string& name) {
    const auto item = layers ? layers->find_control(name) : nullptr;
    user_interface::BaseControl* holder = item ? item->parent() : nullptr;
    if (!holder) {
        hinted_item.clear();  // a saved name the scene does not bear
        return;
    }
    hinted_item = name;
    pan_to_centre_of(*item);

    auto back = std::make_shared<base_game::AnimatedControl>(context(), "picture back");
    auto picture = std::make_shared<base_game::AnimatedControl>(context(), "picture");
    back->add_child(picture);
    back->m_clip_children = false;
    picture->m_clip_children = false;

    const base_game::LayeredControls frame(context(), picture.get(), base_game::get_level_desc(k_picture_layer));
    // An empty layer file would make the scale below infinite.
    const auto frame_width = static_cast<float>(std::max(frame.original_width, 1));
    const auto frame_height = static_cast<float>(std::max(frame.original_height, 1));

    auto instance = std::make_shared<base_game::AnimationInstance>(level_animation(k_picture_layer));
    for (const auto& control : frame.controls) {
        instance->bind(control->m_name, control);
        control->disable();
    }
    back->m_animation_instance = instance;
    base_game::AnimationInstance* shown = instance.get();
    instance->apply_at(-1.0f);
    instance->play_until("idle");
    // The instance belongs to "picture back", which therefore outlives its callbacks.
    instance->on_finished = [this, shown] { on_picture_idle(shown); };

    picture->set_size(frame_width, frame_height);
    const float scale = std::max(item->width() / frame_width, item->height() / frame_height) + k_picture_margin;
    picture->set_transform(camera_picture_transform(frame_width, frame_height, scale, draw_camera_picture_tilt()));

    // The picture is centred on the object, which moves into it without moving on the screen.
    back->set_size(scale * frame_width, scale * frame_height);
    const float offset_x = (item->width() - scale * frame_width) / 2.0f;
    const float offset_y = (item->height() - scale * frame_height) / 2.0f;
    const Matrix& at = item->local_transform();
    back->set_position(at.e41 + offset_x, at.e42 + offset_y);
    item->set_position(-offset_x, -offset_y);
    item->remove_from_parent();
    back->add_child(item);
    holder->add_child(back);

    user_interface::BaseControl* shown_back = back.get();
    base_game::MaskedControl* object = item.get();
    const auto clicked = [this, object, shown, shown_back] { on_picture_clicked(object, shown, shown_back); };
    item->m_click_callback = clicked;
    picture->m_click_callback = clicked;

    set_hint_enabled(false);
    hints_available = false;
}

void BaseHOLevelScreen::on_picture_idle(base_game::AnimationInstance* instance) {
    instance->play_until("idle_end");
    instance->on_finished = [instance] {
        instance->time = instance->animation->marker_time("idle");
        instance->play_until("idle_end");
    };
}

void BaseHOLevelScreen::on_picture_clicked(user_interface::BaseControl* item, base_game::AnimationInstance* instance,
                                           user_interface::BaseControl* picture_back) {
    if (!click_pending)
        return;  // the press became a pan
    hinted_item.clear();
    hints_available = true;
    set_hint_enabled(true);
    picture_back->disable();
    item->disable();
    // Plays out to its end and hides, with the object inside it.
    instance->on_finished = [picture_back] { picture_back->m_visible = false; };
    instance->end_time = -1.0f;
    instance->playing = true;
    on_item_clicked(item);
}

}  // namespace orv::ho_game
