#include "orv/ho_game/ScreensManager.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseScreenControl.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/base_game/MaskedControl.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include <utility>

namespace orv::ho_game {

using base_game::sat_fade;
using base_game::sat_none;
using base_game::sat_slide;

namespace {

constexpr const char* k_slide_layer = "menu_slide";
constexpr const char* k_transition_animation = "slide_up";

}  // namespace

ScreensManager::ScreensManager(user_interface::UserInterfaceContext* context,
                               std::shared_ptr<base_game::BaseScreenControl> first_screen, std::string name)
    : BaseScreensManager(context, std::move(first_screen), std::move(name)) {}

// The slide control stays in the tree after the manager: its instance must not call back.
ScreensManager::~ScreensManager() {
    if (m_slide_control && m_slide_control->m_animation_instance) {
        m_slide_control->m_animation_instance->on_finished.clear();
        m_slide_control->m_animation_instance->clear_bindings();
    }
    m_slide_control.reset();
}

void ScreensManager::on_enter() {
    const auto& root = context() ? context()->root() : nullptr;
    if (!root || root->children().empty() || root->children().front()->children().empty())
        throw Exception(MessageFormat("the screens manager needs the scaled root control for its slide control"));
    const auto animation = base_game::get_animation(k_transition_animation);
    if (!animation)
        throw Exception(MessageFormat("the screen transitions need the {0} {1}", "animation", k_transition_animation));
    const auto layer_file = base_game::get_level_desc(k_slide_layer);
    if (!layer_file)
        throw Exception(MessageFormat("the screen transitions need the {0} {1}", "layer file", k_slide_layer));

    // Built whole before it enters the tree, so a failure leaves the tree as it was.
    auto slide_control = std::make_shared<base_game::AnimatedControl>(context(), "slide control");
    slide_control->set_size(width(), height());
    slide_control->m_clip_children = false;
    const base_game::LayeredControls layers(context(), slide_control.get(), layer_file);
    auto instance = std::make_shared<base_game::AnimationInstance>(animation);
    for (const auto& control : layers.controls)
        instance->bind(control->m_name, control);
    instance->channels |= base_game::ch_whole_pixels;
    slide_control->m_animation_instance = std::move(instance);
    slide_control->m_visible = false;
    root->children().front()->children().front()->add_child(slide_control);
    m_slide_control = std::move(slide_control);
}

void ScreensManager::start_push_transition(base_game::ScreenAnimationType type) {
    start(Move::push, type);
}

void ScreensManager::start_pop_transition(base_game::ScreenAnimationType type) {
    if (type == sat_none)
        throw_unreachable("ScreensManager", 102, "animation_type == sat_none");
    start(Move::pop, type);
}

void ScreensManager::start_switch_transition(base_game::ScreenAnimationType type) {
    start(Move::switch_screen, type);
}

void ScreensManager::end_push_transition() {
    end_transition();
}

void ScreensManager::end_pop_transition() {
    end_transition();
}

void ScreensManager::end_switch_transition() {
    end_transition();
}

void ScreensManager::end_transition() {
    auto& instance = *m_slide_control->m_animation_instance;
    instance.unbind("from");
    instance.unbind("to");
    m_slide_control->m_visible = false;
}

void ScreensManager::start(Move move, base_game::ScreenAnimationType type) {
    Transition transition{move, type, m_previous_screen, m_current_screen};
    if (m_running)
        m_held.push_back(std::move(transition));
    else
        play(transition);
}

void ScreensManager::play(const Transition& transition) {
    m_previous_screen = transition.previous;
    m_current_screen = transition.current;
    auto& instance = *m_slide_control->m_animation_instance;
    bool playing = true;
    switch (transition.move) {
    case Move::push:
        m_slide_control->bring_to_front();
        instance.bind("from", transition.previous);
        instance.bind("to", transition.current);
        if (transition.type == sat_slide)
            play_slide();
        else if (transition.type == sat_fade)
            play_between("fade_in", "fade_out", false);
        else
            playing = false;
        break;
    case Move::pop:
        m_slide_control->bring_to_front();
        if (transition.type == sat_slide) {
            instance.bind("from", transition.previous);
            instance.bind("to", transition.current);
            play_slide();
        } else if (transition.type == sat_fade) {
            // The push's fade played backwards, each screen on the track it had then.
            instance.bind("from", transition.current);
            instance.bind("to", transition.previous);
            play_between("fade_out", "fade_in", true);
        } else {
            playing = false;
        }
        break;
    case Move::switch_screen:
        instance.bind("from", transition.previous);
        instance.bind("to", transition.current);
        if (transition.type == sat_fade)
            play_between("swap_start", "swap_end", false);
        else
            play_slide();
        break;
    }
    if (playing)
        m_running = transition;
    instance.on_finished = [this] { on_transition_finished(); };
    instance.apply_at(-1.0f);
}

void ScreensManager::play_slide() {
    auto& instance = *m_slide_control->m_animation_instance;
    m_slide_control->m_visible = true;
    instance.time = 0.0f;
    instance.reverse = false;
    instance.end_time = end_marker_time("slide");
    instance.playing = true;
}

void ScreensManager::play_between(const std::string& from, const std::string& to, bool reverse) {
    auto& instance = *m_slide_control->m_animation_instance;
    instance.time = instance.animation->marker_time(from);
    instance.reverse = reverse;
    instance.end_time = end_marker_time(to);
    instance.playing = true;
}

float ScreensManager::end_marker_time(const std::string& marker) const {
    const auto& animation = *m_slide_control->m_animation_instance->animation;
    return animation.has_marker(marker) ? animation.marker_time(marker) : -1.0f;
}

void ScreensManager::on_transition_finished() {
    if (!m_running)
        return;
    const Transition done = std::move(*m_running);
    m_running.reset();
    // A held change has replaced the base's pair since; the ending transition finishes its own.
    m_previous_screen = done.previous;
    m_current_screen = done.current;
    switch (done.move) {
    case Move::push:
        on_push_finished();
        break;
    case Move::pop:
        on_pop_finished();
        break;
    case Move::switch_screen:
        on_switch_finished();
        break;
    }
    if (!m_held.empty()) {
        const Transition next = std::move(m_held.front());
        m_held.pop_front();
        play(next);
    }
}

}  // namespace orv::ho_game
