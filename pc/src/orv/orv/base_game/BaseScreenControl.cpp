/*
 * Runs a screen's queued actions and named animations from its frame update. Actions enter either
 * the timed queue directly or the deferred queue, which `finish_showing` empties into the timed
 * one; `on_update` counts the timed delays down and runs what is due. One mutex guards both queues
 * and is released around every `execute`, while the animation map is used without it. The two
 * restart helpers rewind an instance with a random delay so that it plays again.
 */
#include "orv/base_game/BaseScreenControl.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseGameAction.h"

#include <cstdlib>

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(BaseScreenControl)

namespace {

// A float from 0 to 1 inclusive in steps of 1/10000, from the C library's generator.
float random_fraction() {
    // The remainder runs from 0 to 10000, so both 0 and 1 can come out; 2500 gives 0.25.
    return static_cast<float>(std::rand() % 10001) / 10000.0f;
}

}  // namespace

BaseScreenControl::BaseScreenControl(user_interface::UserInterfaceContext* context, std::string name)
    : AnimatedControl(context, std::move(name)) {
    m_clip_children = true;
}

BaseScreenControl::~BaseScreenControl() {
    for (auto& [name, instance] : m_animations) {
        if (!instance)
            continue;
        instance->clear_bindings();
        instance->on_finished.clear();
    }
    m_animations.clear();
    m_deferred_actions.clear();
    m_timed_actions.clear();
}

void BaseScreenControl::on_update(float dt) {
    AnimatedControl::on_update(dt);

    // The size is read again at every step: an action, or another thread, may append entries,
    // and those are reached in this same walk.
    std::unique_lock lock(m_actions_lock);
    // The index moves only past entries that still wait, as erasing one shifts the next into its
    // place. With `dt` 0.016 and delays 0.02 and 0.01, the first drops to 0.004 and stays, the
    // second falls below 0 and runs. An entry appended during the walk loses this `dt` too, so one
    // queued with delay 0 runs in the same update.
    for (std::size_t i = 0; i < m_timed_actions.size();) {
        TimedAction& entry = m_timed_actions[i];
        entry.delay -= dt;
        if (entry.delay > 0.0f) {
            ++i;
            continue;
        }
        // Taken out before the erase, which invalidates `entry`; the local pointer then keeps the
        // action alive while it runs.
        const std::shared_ptr<BaseGameAction> action = std::move(entry.action);
        m_timed_actions.erase(m_timed_actions.begin() + static_cast<std::ptrdiff_t>(i));
        // The mutex is not recursive, so an action calling `add_action` on this screen would
        // deadlock if it were still held.
        lock.unlock();
        action->execute();
        lock.lock();
    }
    lock.unlock();

    // Held while it runs: an end callback may replace the instance under its name.
    for (const auto& [name, instance] : m_animations) {
        // Inserting into a `std::map` leaves iterators valid, so a callback may add names during
        // this loop. Empty instances are skipped.
        if (const std::shared_ptr<AnimationInstance> keep = instance)
            keep->update(dt);
    }
}

void BaseScreenControl::on_enter(BaseScreensManager*) {}
void BaseScreenControl::on_exit() {}
void BaseScreenControl::on_activate() {}
void BaseScreenControl::on_shown() {}
void BaseScreenControl::on_deactivate() {}
void BaseScreenControl::on_hidden() {}

void BaseScreenControl::add_action(std::shared_ptr<BaseGameAction> action, float delay) {
    const std::lock_guard lock(m_actions_lock);
    m_timed_actions.push_back(TimedAction{delay, std::move(action)});
}

void BaseScreenControl::add_action_after_show(std::shared_ptr<BaseGameAction> action, float delay) {
    const std::lock_guard lock(m_actions_lock);
    m_deferred_actions.push_back(TimedAction{delay, std::move(action)});
}

void BaseScreenControl::finish_showing() {
    m_shown = true;
    m_enabled = true;
    {
        // The lock covers only the move between queues and is gone before `on_shown`, so an
        // override may queue actions there.
        const std::lock_guard lock(m_actions_lock);
        m_timed_actions.insert(m_timed_actions.end(), std::make_move_iterator(m_deferred_actions.begin()),
                               std::make_move_iterator(m_deferred_actions.end()));
        m_deferred_actions.clear();
    }
    on_shown();
}

void BaseScreenControl::add_animation(const std::string& name, std::shared_ptr<AnimationInstance> instance) {
    m_animations[name] = std::move(instance);
}

std::shared_ptr<AnimationInstance> BaseScreenControl::find_animation(const std::string& name) const {
    const auto found = m_animations.find(name);
    return found != m_animations.end() ? found->second : nullptr;
}

void BaseScreenControl::restart_after_random_delay(AnimationInstance* instance, float min_delay, float max_delay) {
    const float r = random_fraction();
    instance->time = 0.0f;
    instance->playing = true;
    // Bounds of 2 and 6 with a fraction of 0.25 give 2 + 0.25 * 4 = 3 seconds. `end_time` is left
    // alone, so a shortened run repeats at the same length.
    instance->delay = min_delay + r * (max_delay - min_delay);
}

void BaseScreenControl::restart_from_marker_after_random_delay(AnimationInstance* instance, const std::string& marker,
                                                               float min_delay, float max_delay) {
    const float r = random_fraction();
    instance->delay = min_delay + r * (max_delay - min_delay);
    // Needs an instance whose `animation` is set, as the marker is looked up there.
    instance->time = instance->animation->marker_time(marker);
    instance->playing = true;
    // The negative value drops any earlier end time, so play goes on from the marker to the
    // animation's end.
    instance->end_time = -1.0f;
}

}  // namespace orv::base_game
