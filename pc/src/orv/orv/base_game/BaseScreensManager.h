#pragma once
#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/ScreenAnimationType.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::base_game {

class BaseScreenControl;

// One entry of the screens manager's stack.
struct ScreenStackEntry {
    std::shared_ptr<BaseScreenControl> screen;
    // The type the entry was stored with; popping the entry hands it to `start_pop_transition`.
    ScreenAnimationType animation_type = sat_none;
};

// The control that shows the game's screens: a stack of screens, each also a child of the
// manager, with push, pop and switch moves that may be animated.
//
// This class keeps the bookkeeping and the order of the screens' notifications and draws no
// transition. A derived manager plays its animation in `start_*_transition` and then calls the
// matching `on_*_finished` exactly once per move, also for a type it does not animate; without
// that, a move stops after its first half (the leaving screen stays a child, disabled). One move
// runs at a time: callers start one only when no transition runs. Main thread only; work from
// other threads reaches the manager through actions queued on a screen.
//
// After every move the frame limiter is restarted, so the next frame's time step is 0 and the
// time spent building screens never reaches animations, clocks or timed actions.
class BaseScreensManager : public AnimatedControl {
public:
    // Pushes `first_screen` without transition: it gets `on_enter`, `on_activate` and
    // `on_shown`, and stays at the bottom of the stack.
    BaseScreensManager(user_interface::UserInterfaceContext* context, std::shared_ptr<BaseScreenControl> first_screen,
                       std::string name);
    // Releases the stack and the two transition screens; notifies no screen.
    ~BaseScreensManager() override;

    // Puts `screen` on top and appends it to the children (drawn over the others). Without
    // transition the screen is shown at once and the old top keeps its state; with one, the old
    // top starts to leave (drawn above the new screen when `bring_previous_to_front`) and both
    // wait for `on_push_finished`.
    void push_screen(std::shared_ptr<BaseScreenControl> screen, ScreenAnimationType type,
                     bool bring_previous_to_front);
    // Takes the top screen off with the transition it was stored with and reveals the one below.
    // The bottom screen is never popped: with a single entry nothing happens.
    void pop_screen();
    // Replaces the top screen. The new entry keeps the transition type of the entry below it
    // (of the replaced one when it was alone), so a later pop plays what the screen below was
    // pushed with; `type` only drives this transition.
    void switch_screen(std::shared_ptr<BaseScreenControl> screen, ScreenAnimationType type,
                       bool bring_previous_to_front);

    // The ends of the transitions, called by the derived manager on the main thread.
    void on_push_finished();
    void on_pop_finished();
    void on_switch_finished();

    // Called once by the creator after it has sized the manager; the derived manager builds its
    // transition controls here. Empty in this class.
    virtual void on_enter();
    // Start the animation of a move; called before the leaving screen's `on_deactivate`. Empty
    // in this class.
    virtual void start_push_transition(ScreenAnimationType type);
    virtual void start_pop_transition(ScreenAnimationType type);
    virtual void start_switch_transition(ScreenAnimationType type);
    // Release what the transition animation bound; the first step of the matching finish
    // operation. Empty in this class.
    virtual void end_push_transition();
    virtual void end_pop_transition();
    virtual void end_switch_transition();

    // Element 0 is the top (the screen in front), the last element the bottom.
    const std::vector<ScreenStackEntry>& screen_stack() const { return m_screen_stack; }

protected:
    std::shared_ptr<BaseScreenControl> m_previous_screen;  // leaves during the running transition
    std::shared_ptr<BaseScreenControl> m_current_screen;   // enters during the running transition
    std::vector<ScreenStackEntry> m_screen_stack;

private:
    void leave(BaseScreenControl& screen);
    void enter(BaseScreenControl& screen);
    void activate(BaseScreenControl& screen);
    // The common end of the pop and the switch.
    void finish_replacing();
};

}  // namespace orv::base_game
