#pragma once
#include "orv/base_game/BaseScreensManager.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace orv::base_game {
class AnimatedControl;
class BaseScreenControl;
}  // namespace orv::base_game

namespace orv::ho_game {

// The game's screens manager: plays every screen change through the transition animation
// "slide_up", whose tracks "from" and "to" drive the leaving and the entering screen. A slide
// also shows the slide control, the "menu_slide" layer that the animation sweeps over the
// screens; a fade changes the two screens only.
//
// The slide control is a sibling of the manager (appended to the scaled root control before the
// manager is), so a push or a pop brings it in front of every screen.
//
// One transition runs at a time. A change asked for while one runs (the base has already moved
// its stack) waits, and its animation starts when the running one has finished: starting it at
// once would take over the running one's end callback, and that change would never finish.
class ScreensManager : public base_game::BaseScreensManager {
public:
    ScreensManager(user_interface::UserInterfaceContext* context, std::shared_ptr<base_game::BaseScreenControl> first_screen,
                   std::string name);
    ~ScreensManager() override;

    // Builds the slide control under the first child of the root's first child (the scaled root
    // control), sized like the manager, unclipped and hidden, with the "menu_slide" layer bound to
    // the "slide_up" animation. Called once by the application after sizing the manager, before
    // adding it to the tree. Raises Exception when the tree, the layer file or the animation is
    // missing.
    void on_enter() override;
    void start_push_transition(base_game::ScreenAnimationType type) override;
    // Raises the unreachable-point Exception for `sat_none`: a screen pushed without a transition
    // (the game screen) is never popped.
    void start_pop_transition(base_game::ScreenAnimationType type) override;
    void start_switch_transition(base_game::ScreenAnimationType type) override;
    void end_push_transition() override;
    void end_pop_transition() override;
    void end_switch_transition() override;

    // Unbinds "from" and "to" and hides the slide control.
    void end_transition();

    const std::shared_ptr<base_game::AnimatedControl>& slide_control() const { return m_slide_control; }
    // True from the start of a played transition until its end callback has run.
    bool transition_running() const { return m_running.has_value(); }

private:
    enum class Move { push, pop, switch_screen };

    // A transition: the move, its type and the two screens the base had set for it.
    struct Transition {
        Move move;
        base_game::ScreenAnimationType type;
        std::shared_ptr<base_game::BaseScreenControl> previous;
        std::shared_ptr<base_game::BaseScreenControl> current;
    };

    // Plays `transition` now, or holds it while another one runs.
    void start(Move move, base_game::ScreenAnimationType type);
    void play(const Transition& transition);
    // Plays from 0 to the "slide" marker with the slide control shown.
    void play_slide();
    // Plays forward or back from the marker `from` to the marker `to`.
    void play_between(const std::string& from, const std::string& to, bool reverse);
    // The end callback of every played transition: finishes it in the base, then plays the next
    // held one.
    void on_transition_finished();
    // The time of an end marker, or -1 (the animation's end) when the animation has none.
    float end_marker_time(const std::string& marker) const;

    std::shared_ptr<base_game::AnimatedControl> m_slide_control;
    std::optional<Transition> m_running;
    std::deque<Transition> m_held;  // in the order they were asked for
};

}  // namespace orv::ho_game
