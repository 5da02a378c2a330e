#pragma once
#include "orv/base_game/AnimatedControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orv::base_game {

class AnimationInstance;
class BaseGameAction;
class BaseScreensManager;

// An action waiting in a screen's queue.
struct TimedAction {
    float delay = 0;  // seconds still to wait
    std::shared_ptr<BaseGameAction> action;
};

// The base of every screen and dialog: the link to the screens manager that shows it, the
// manager's notifications, a queue of timed actions, a queue of actions that wait until the
// screen has been shown, and named animation instances.
//
// A screen keeps receiving frame updates while it is covered or leaving (it stays a child of the
// manager), so its actions and animations go on running; being disabled then, it gets no cursor
// messages.
class BaseScreenControl : public AnimatedControl {
    ORV_TYPE_ID_DECLARE()

public:
    // Shown and enabled, outside any manager; clips its subtree to its box.
    BaseScreenControl(user_interface::UserInterfaceContext* context, std::string name);
    // Named instances may outlive the screen: each loses its bindings and end callback first,
    // so it keeps no link to this screen's controls or to callbacks bound to the screen.
    ~BaseScreenControl() override;

    int32_t type_id() const override { return static_type_id(); }
    // Advances the own instance, runs the due timed actions (in queue order, with the action
    // lock released while each runs), then advances the named instances in name order.
    // Overrides call the base.
    void on_update(float dt) override;

    // Notifications from the screens manager; all empty here, overrides need not call them.
    // Pushed or switched in; `m_manager` is already set.
    virtual void on_enter(BaseScreensManager* manager);
    // Popped; `m_manager` is already null.
    virtual void on_exit();
    // Starts to appear: pushed, switched in or revealed by a pop. Disabled and not shown.
    virtual void on_activate();
    // Has fully appeared (`finish_showing` ran): shown, enabled, deferred actions released.
    virtual void on_shown();
    // Starts to leave or to be covered.
    virtual void on_deactivate();
    // Has fully left or is fully covered.
    virtual void on_hidden();

    // Queues `action` to run once `delay` seconds of this screen's updates have passed (a delay
    // reaching exactly 0 is due). The one entry callable from any thread: actions still run on
    // the main thread.
    void add_action(std::shared_ptr<BaseGameAction> action, float delay);
    // Queues `action` for after the next `finish_showing`, also when the screen is shown now;
    // its delay counts from then.
    void add_action_after_show(std::shared_ptr<BaseGameAction> action, float delay);
    // Called by the manager when the screen has fully appeared: shown and enabled, the deferred
    // actions move behind the timed ones with their delays unchanged, then `on_shown`.
    void finish_showing();

    // Replaces an earlier instance of that name.
    void add_animation(const std::string& name, std::shared_ptr<AnimationInstance> instance);
    // The instance of that name, or an empty pointer.
    std::shared_ptr<AnimationInstance> find_animation(const std::string& name) const;
    // Every instance by its name.
    const std::map<std::string, std::shared_ptr<AnimationInstance>>& animations() const { return m_animations; }

    // Bound, with the instance and the bounds, as an instance's end callback so that an idle
    // animation repeats after a random pause of `min_delay` to `max_delay` seconds: from the
    // start up to its own end time, or from `marker` to the animation's end. Main thread only
    // (the C library's random generator).
    void restart_after_random_delay(AnimationInstance* instance, float min_delay, float max_delay);
    void restart_from_marker_after_random_delay(AnimationInstance* instance, const std::string& marker,
                                                float min_delay, float max_delay);

    // A screen stores nothing of its own; saved screens write their members after this empty part.
    template <class Archive>
    void serialize(Archive&, unsigned) {}

    BaseScreensManager* m_manager = nullptr;  // not owned; set by a push or switch, cleared by a pop
    bool m_shown = true;                      // false from the start of a transition to `finish_showing`

private:
    std::mutex m_actions_lock;  // guards both queues; never held while an action runs
    std::vector<TimedAction> m_timed_actions;     // in queueing order
    std::vector<TimedAction> m_deferred_actions;  // released by `finish_showing`
    std::map<std::string, std::shared_ptr<AnimationInstance>> m_animations;
};

}  // namespace orv::base_game
