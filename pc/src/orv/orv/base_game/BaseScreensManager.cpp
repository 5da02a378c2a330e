/*
 * Keeps the screen stack and notifies screens in a fixed order, splitting an animated move into
 * two halves. The first half, in push, pop or switch, updates the stack, starts the transition and
 * disables both screens. The second half begins when the derived manager reports the end: the old
 * screen gets `on_hidden`, then the new one `finish_showing`. `m_previous_screen` and
 * `m_current_screen` carry the pair between the halves and keep the leaving screen alive after its
 * stack entry is gone.
 */
#include "orv/base_game/BaseScreensManager.h"

#include "orv/base_game/BaseScreenControl.h"
#include "orv/system_tools/FrameLimiter.h"

namespace orv::base_game {

namespace {

// The next frame's time step is 0: building and switching screens is not game time.
void restart_frame_limiter() {
    system_tools::FrameLimiter::instance().restart();
}

}  // namespace

BaseScreensManager::BaseScreensManager(user_interface::UserInterfaceContext* context,
                                       std::shared_ptr<BaseScreenControl> first_screen, std::string name)
    : AnimatedControl(context, std::move(name)) {
    // With `sat_none` no transition hook is called, which matters because a derived manager is not
    // constructed yet and its overrides would not be reached. The first screen's `on_enter`
    // likewise receives a manager that is only partly built.
    push_screen(std::move(first_screen), sat_none, false);
}

BaseScreensManager::~BaseScreensManager() {
    m_screen_stack.clear();
    m_current_screen.reset();
    m_previous_screen.reset();
}

void BaseScreensManager::leave(BaseScreenControl& screen) {
    screen.m_shown = false;
    screen.disable();
    screen.on_deactivate();
}

void BaseScreensManager::enter(BaseScreenControl& screen) {
    screen.m_manager = this;
    screen.on_enter(this);
}

void BaseScreensManager::activate(BaseScreenControl& screen) {
    screen.m_shown = false;
    screen.disable();
    screen.on_activate();
}

void BaseScreensManager::push_screen(std::shared_ptr<BaseScreenControl> screen, ScreenAnimationType type,
                                     bool bring_previous_to_front) {
    // The top sits at the front: pushing B over A turns [A] into [B, A].
    m_screen_stack.insert(m_screen_stack.begin(), ScreenStackEntry{screen, type});
    add_child(screen);
    m_current_screen = screen;
    if (type == sat_none) {
        enter(*screen);
        activate(*screen);
        screen->finish_showing();
    } else {
        // The new screen is already at 0, so the old top is at 1; an animated push therefore needs
        // a screen beneath it.
        m_previous_screen = m_screen_stack[1].screen;
        if (bring_previous_to_front)
            m_previous_screen->bring_to_front();
        start_push_transition(type);
        leave(*m_previous_screen);
        enter(*screen);
        activate(*screen);
    }
    restart_frame_limiter();
}

void BaseScreensManager::pop_screen() {
    // The bottom screen (the game screen) must stay; there is nothing below it to reveal.
    if (m_screen_stack.size() < 2)
        return;
    // Both screens and the type are copied out first, as the entry goes at the end. Until then,
    // notified screens still see the leaving one as element 0 of the stack.
    m_previous_screen = m_screen_stack[0].screen;
    const ScreenAnimationType type = m_screen_stack[0].animation_type;
    m_current_screen = m_screen_stack[1].screen;
    start_pop_transition(type);
    leave(*m_previous_screen);
    m_previous_screen->m_manager = nullptr;
    m_previous_screen->on_exit();
    // No `enter` here: the revealed screen has kept its manager since its own push or switch.
    activate(*m_current_screen);
    m_screen_stack.erase(m_screen_stack.begin());
    restart_frame_limiter();
}

void BaseScreensManager::switch_screen(std::shared_ptr<BaseScreenControl> screen, ScreenAnimationType type,
                                       bool bring_previous_to_front) {
    m_current_screen = screen;
    m_previous_screen = m_screen_stack[0].screen;
    // Read before the erase, for the case where the stack becomes empty.
    const ScreenAnimationType replaced_type = m_screen_stack[0].animation_type;
    m_screen_stack.erase(m_screen_stack.begin());
    // Switching [B fade x, A fade y] to C stores y with C, so popping C later plays y; a lone B
    // would pass on its own x.
    const ScreenAnimationType stored_type = m_screen_stack.empty() ? replaced_type : m_screen_stack[0].animation_type;
    m_screen_stack.insert(m_screen_stack.begin(), ScreenStackEntry{screen, stored_type});
    add_child(screen);
    start_switch_transition(type);
    if (bring_previous_to_front)
        m_previous_screen->bring_to_front();
    leave(*m_previous_screen);
    enter(*screen);
    activate(*screen);
    restart_frame_limiter();
}

// Unlike the pop and the switch, a push leaves the old screen among the children, since it is only
// covered and a pop will reveal it again.
void BaseScreensManager::on_push_finished() {
    end_push_transition();
    m_previous_screen->on_hidden();
    m_current_screen->finish_showing();
    m_previous_screen.reset();
    m_current_screen.reset();
}

void BaseScreensManager::on_pop_finished() {
    end_pop_transition();
    finish_replacing();
}

void BaseScreensManager::on_switch_finished() {
    end_switch_transition();
    finish_replacing();
}

void BaseScreensManager::finish_replacing() {
    m_previous_screen->on_hidden();
    m_current_screen->finish_showing();
    // Removed only after `on_hidden`, so the screen is still a child during that call; the member
    // pointer holds it until the reset below.
    remove_child(m_previous_screen.get());
    m_previous_screen.reset();
    m_current_screen.reset();
}

void BaseScreensManager::on_enter() {}
void BaseScreensManager::start_push_transition(ScreenAnimationType) {}
void BaseScreensManager::start_pop_transition(ScreenAnimationType) {}
void BaseScreensManager::start_switch_transition(ScreenAnimationType) {}
void BaseScreensManager::end_push_transition() {}
void BaseScreensManager::end_pop_transition() {}
void BaseScreensManager::end_switch_transition() {}

}  // namespace orv::base_game
