// Finding items: which layers may be items, the draw of a fresh start, the clicks that find them
// and the stages that bring them into the items panel group by group.
#include "orv/ho_game/BaseHOLevelScreen.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HOItem.h"
#include "orv/ho_game/HOLevelPanningControl.h"
#include "orv/ho_game/ItemsContainer.h"
#include "orv/ho_game/SoundSourcesContainer.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <cstdlib>

namespace orv::ho_game {

namespace {

constexpr int32_t k_take_all_hit_margin = 5;

// The match is case-sensitive and may fall anywhere in the name. An empty fragment is found in
// every name, so one empty entry in a pattern list makes `contains_any` true for all names.
bool contains(const std::string& name, const std::string& fragment) {
    return name.find(fragment) != std::string::npos;
}

bool contains_any(const std::string& name, const std::vector<std::string>& fragments) {
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](const std::string& fragment) { return contains(name, fragment); });
}

// Rewinds and starts the fade that `give_check_animation` left resting on the control; an
// `end_time` of -1 lets it run to its end, where `on_finished` hides the control. A control
// without such an instance is left as it is.
void start_check_animation(user_interface::BaseControl& control) {
    auto* animated = dynamic_cast<base_game::AnimatedControl*>(&control);
    if (!animated || !animated->m_animation_instance)
        return;
    base_game::AnimationInstance& instance = *animated->m_animation_instance;
    instance.time = 0.0f;
    instance.end_time = -1.0f;
    instance.playing = true;
}

}  // namespace

// With no " -" in the name, `find` gives npos and `substr` keeps the whole name. "old key 2 -t" is
// cut to "old key 2", and then loses the number and the space to become "old key".
std::string item_base_name(const std::string& name) {
    return without_trailing_number(name.substr(0, name.find(" -")));
}

std::string without_trailing_number(std::string text) {
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '0' && text.back() <= '9')))
        text.pop_back();
    return text;
}

// The order of the cases matters: plain free play is decided first, so a state handed to it is not
// read, and a state is used before anything is drawn. Without a `game_screen` the level counts as
// a story play.
void BaseHOLevelScreen::choose_items(const HOSceneSetup& setup, const std::shared_ptr<base_game::Parameter>& state) {
    if (game_screen && game_screen->m_is_freeplay_mode && !setup.freeplay_as_story) {
        select_items(setup.freeplay_count);
        if (setup.tickets)
            hide_tickets();
        return;
    }
    if (state) {
        load_state(state);
        return;
    }
    const bool full_levels =
        base_game::get_options_file("developer").get_bool_parameter("developer.full_levels", false)->value;
    select_items(full_levels ? -1 : setup.story_count);
    // This must follow `select_items`, which adds the first stage: with two stages in the list,
    // `register_scene_item` leaves these layers disabled and without a panel entry until
    // `check_progress` reaches them. They are picked by the pattern alone, so a name that
    // `is_item_candidate` turns down can still join.
    if (!setup.extra_stage.empty()) {
        add_stage(setup.extra_stage);
        for (const auto& control : layers->controls)
            // A shadow joins with its object; as an item of its own it would hold the stage open.
            if (contains(control->m_name, setup.extra_stage_pattern) && !contains(control->m_name, "-shadow"))
                register_scene_item(control);
    }
    if (setup.tickets)
        setup_tickets();
}

// The shadow test comes first, so that even an include pattern cannot turn a twin into an item.
// Once there are include patterns, the exclusions are not consulted at all.
bool BaseHOLevelScreen::is_item_candidate(const std::string& name) const {
    if (contains(name, "-shadow"))
        return false;
    if (!include_patterns.empty())
        return contains_any(name, include_patterns);
    return !contains_any(name, exclusion_patterns);
}

// Works in two passes: layer indices are gathered in `chosen`, group by group, and registered
// afterwards in that order. Groups are never split, so with a count of 35 and 34 found, drawing
// one of three "crow" layers ends the draw at 37.
void BaseHOLevelScreen::select_items(int32_t count) {
    const auto& controls = layers->controls;
    if (count < 0)
        for (const auto& control : controls)
            control->m_hit_margin = k_take_all_hit_margin;
    add_stage("default");

    const std::size_t layer_count = controls.size();
    std::vector<bool> taken(layer_count, false);
    std::vector<std::size_t> chosen;
    const auto can_draw = [&](std::size_t i) {
        return !taken[i] && is_item_candidate(controls[i]->m_name) && controls[i]->m_visible;
    };
    // What the draw can still take: a target beyond it would draw for ever.
    std::size_t drawable = 0;
    // From here on `drawable` equals the number of indices for which `can_draw` is true; `take`
    // keeps it so.
    for (std::size_t i = 0; i < layer_count; ++i)
        drawable += can_draw(i) ? 1 : 0;

    // Takes control i with every other candidate of its base name, visible or not; returns how
    // many were taken.
    const auto take_group = [&](std::size_t i) {
        // The count is lowered before `taken` is set, because `can_draw` reads `taken` and would
        // be false afterwards. A hidden member of a group was never counted, so taking it leaves
        // `drawable` alone.
        const auto take = [&](std::size_t index) {
            if (can_draw(index))
                --drawable;
            taken[index] = true;
            chosen.push_back(index);
        };
        take(i);
        int32_t group = 1;
        const std::string base = item_base_name(controls[i]->m_name);
        for (std::size_t j = 0; j < layer_count; ++j) {
            if (j == i || taken[j] || !is_item_candidate(controls[j]->m_name) ||
                item_base_name(controls[j]->m_name) != base)
                continue;
            take(j);
            ++group;
        }
        return group;
    };

    if (count >= 0) {
        int32_t found = 0;
        // A positive `drawable` also means there is at least one layer, so the modulo below never
        // divides by zero. Misses are simply drawn again.
        while (found < count && drawable > 0) {
            // The draw is over layers, not base names: an item with three visible layers is about
            // three times as likely to come up as one with a single layer.
            const auto i = static_cast<std::size_t>(static_cast<unsigned>(std::rand()) % layer_count);
            if (can_draw(i))
                found += take_group(i);
        }
    } else {
        // `can_draw` is asked anew at each index, so members already taken with an earlier group
        // are passed over. A hidden candidate gets in only through a visible one of the same base
        // name.
        for (std::size_t i = 0; i < layer_count; ++i)
            if (can_draw(i))
                take_group(i);
    }
    for (const std::size_t index : chosen)
        register_scene_item(controls[index]);
}

void BaseHOLevelScreen::add_stage(const std::string& name) {
    stages.push_back({name, {}});
}

// Joins the object to the last stage, then prepares what its find will need: the click callback,
// the resting fade and the same for its twin. Because the fade is made here, a missing check
// animation raises at registration, not at the first find.
void BaseHOLevelScreen::register_scene_item(const std::shared_ptr<user_interface::BaseControl>& control) {
    if (stages.empty())
        throw Exception(MessageFormat("the item \"{0}\" of the level \"{1}\" has no stage to join", control->m_name,
                                      level_name));
    stages.back().items.push_back(control);
    const std::string& name = control->m_name;
    // The number of stages decides, not the stage's name. A stage added by a stage handler takes
    // the other branch too, since the finishing stage is still in the list then; `check_progress`
    // enables its objects right after.
    if (stages.size() == 1) {
        // Objects of one base name share an entry: "crow 1" and "crow 2" give a single "crow" with
        // a count of 2.
        std::shared_ptr<BaseItem> entry = items_panel->find_item(item_base_name(name));
        if (!entry)
            entry = add_panel_entry(item_base_name(name), true);
        count_instance(*entry, *control);
        // A level that names its items may ask for a layer whose name also marks it as scenery,
        // which the scene has disabled: asked for, it must take its click.
        control->m_enabled = true;
    } else {
        control->disable();
    }

    const auto masked = std::dynamic_pointer_cast<base_game::MaskedControl>(control);
    if (!masked)
        throw Exception(MessageFormat("the item \"{0}\" of the level \"{1}\" is no scene layer", name, level_name));
    give_check_animation(masked, "item_check");
    // The callback is stored in the control itself, so it holds a plain pointer; a shared one
    // would make the control keep itself alive.
    base_game::MaskedControl* clicked = masked.get();
    masked->m_click_callback = [this, clicked] { on_item_clicked(clicked); };

    // The twin is looked up by the full name, number included: "crow 2" goes with "crow 2
    // -shadow".
    if (const auto shadow = layers->find_control(name + " -shadow")) {
        give_check_animation(shadow, "shadow_check");
        shadow->disable();
    }
}

void BaseHOLevelScreen::on_item_clicked(user_interface::BaseControl* control) {
    if (!click_pending)
        return;
    const std::string name = control->m_name;
    const std::string base = item_base_name(name);
    const std::shared_ptr<BaseItem> entry =
        panel_visible ? items_panel->find_shown_item(base) : items_panel->find_item(base);
    if (!entry)
        return;  // not asked for yet: the release stays a wrong click
    // The next wrong click starts again from "error_0.ogg".
    error_level = 0.0f;
    error_sound_pending = false;
    if (sound_sources)
        sound_sources->stop_source(name);
    items_panel->item_found(control, entry);

    // Tickets are keyed by the full name of the object they lie on. The name goes into either
    // `found_items` or `revealed_tickets`, and `show_hint` checks both before it offers a tool.
    if (tickets.find(name) == tickets.end()) {
        found_items.push_back(name);
        control->disable();
        start_check_animation(*control);
        if (const auto shadow = layers->find_control(name + " -shadow")) {
            shadow->disable();
            start_check_animation(*shadow);
        }
        if (!stages.empty()) {
            auto& items = stages.front().items;
            const auto at = std::find_if(items.begin(), items.end(),
                                         [control](const auto& item) { return item.get() == control; });
            if (at != items.end())
                items.erase(at);
        }
    } else {
        // The object stays where it is, no longer clickable, with its ticket on it.
        reveal_ticket(name);
        if (auto* button = dynamic_cast<user_interface::BaseButtonControl*>(control))
            button->m_click_callback.clear();
        revealed_tickets.push_back(name);
    }
    check_progress(false);
}

// Two conditions must hold before a stage ends: nothing left to find in the panel, and no object
// left in the stage. Several stages can end in one call: with two empty stages before a filled
// one, both handlers run and the third fills the panel.
void BaseHOLevelScreen::check_progress(bool restore) {
    if (!items_panel->all_found())
        return;
    // A stage that begins with nothing in it ends at once: nothing would ever finish it.
    while (!stages.empty() && stages.front().items.empty()) {
        // A copy, since a handler that adds a stage may make the vector move its elements. New
        // stages go to the back, so the front one is still the finished stage when it is erased.
        const std::string finished = stages.front().name;
        // The handler may add the next stage; it runs while this one is still the current one.
        if (const auto handler = stage_handlers.find(finished); handler != stage_handlers.end() && handler->second)
            handler->second(restore);
        stages.erase(stages.begin());
    }
    if (stages.empty()) {
        // On a restore the flag also serves as `after_show`, so the delay before the end starts
        // only once the level is shown.
        if (!tickets.empty())
            begin_ticket_stage(restore);
        else
            complete_after_delay(restore);
        return;
    }
    for (const auto& control : stages.front().items) {
        const std::string base = item_base_name(control->m_name);
        std::shared_ptr<BaseItem> entry = items_panel->find_item(base);
        if (!entry) {
            // The tool icon is decided only when the entry is created, by the first object of that
            // base name.
            const std::shared_ptr<HOItem> item = add_panel_entry(base, true);
            if (contains(control->m_name, " -t"))
                item->add_tool_icon();
            entry = item;
        }
        count_instance(*entry, *control);
        control->m_enabled = true;
    }
}

std::shared_ptr<HOItem> BaseHOLevelScreen::add_panel_entry(const std::string& base_name, bool follow_panel) {
    HOItem::Vector view_position{0, 0};
    HOItem::Vector view_size{0, 0};
    // The view's place is the translation part of the panning control's transform. A level that
    // does not pan passes zeros for both place and size.
    if (panning_control) {
        view_position = {panning_control->local_transform().e41, panning_control->local_transform().e42};
        view_size = {panning_control->width(), panning_control->height()};
    }
    auto entry = std::make_shared<HOItem>(context(), base_name, std::string(), view_position, view_size);
    if (follow_panel && !panel_visible)
        entry->m_visible = false;
    items_panel->add_item(entry);
    return entry;
}

// Registration in the first stage and the start of a later one both come through here, so an
// entry's count and its list of scene controls grow together.
void BaseHOLevelScreen::count_instance(BaseItem& entry, user_interface::BaseControl& control) {
    ++entry.count;
    entry.add_scene_control(&control);
    entry.update_caption();
    items_panel->update_count();
}

// Only prepares the fade; `start_check_animation` runs it when the object is found. Each control
// gets an instance of its own, because time and playing state live in the instance.
void BaseHOLevelScreen::give_check_animation(const std::shared_ptr<base_game::MaskedControl>& control,
                                             const std::string& animation) {
    auto instance = std::make_shared<base_game::AnimationInstance>(level_animation(animation));
    instance->bind("item", control);
    instance->channels = base_game::ch_colours;  // the object keeps its place
    // The instance belongs to the control, which therefore outlives the callback.
    base_game::MaskedControl* owner = control.get();
    instance->on_finished = [owner] { owner->m_visible = false; };
    control->m_animation_instance = instance;
}

// Turns a null result into an exception, so callers can build an instance from it without a check.
std::shared_ptr<base_game::Animation> BaseHOLevelScreen::level_animation(const std::string& name) const {
    std::shared_ptr<base_game::Animation> animation = base_game::get_animation(name);
    if (!animation)
        throw Exception(MessageFormat("the level \"{0}\" needs the animation \"{1}\"", level_name, name));
    return animation;
}

// Hints go off before the delay starts, so none can be asked for between the last find and the end
// of the level.
void BaseHOLevelScreen::complete_after_delay(bool after_show) {
    set_hint_enabled(false);
    set_hint_button_enabled(false);
    complete_level_after(completion_delay, after_show);
}

}  // namespace orv::ho_game
