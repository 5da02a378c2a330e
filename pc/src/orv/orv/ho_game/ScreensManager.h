#pragma once
#include "orv/base_game/BaseScreensManager.h"

namespace orv::ho_game {

// The game's screens manager, with the game screen at the bottom of its stack. This is the least
// the application needs of it: every move completes on the manager's next update, without an
// animation.
class ScreensManager : public base_game::BaseScreensManager {
public:
    using BaseScreensManager::BaseScreensManager;

    void on_update(float dt) override;
    void start_push_transition(base_game::ScreenAnimationType type) override;
    void start_pop_transition(base_game::ScreenAnimationType type) override;
    void start_switch_transition(base_game::ScreenAnimationType type) override;

private:
    // The finish operation of the running move; null when none runs.
    void (BaseScreensManager::*m_pending_finish)() = nullptr;
};

}  // namespace orv::ho_game
