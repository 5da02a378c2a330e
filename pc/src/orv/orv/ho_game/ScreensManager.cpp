#include "orv/ho_game/ScreensManager.h"

#include <utility>

namespace orv::ho_game {

void ScreensManager::on_update(float dt) {
    BaseScreensManager::on_update(dt);
    // Finished here, not in start_*: the base still notifies the screens after starting a move.
    if (const auto finish = std::exchange(m_pending_finish, nullptr))
        (this->*finish)();
}

void ScreensManager::start_push_transition(base_game::ScreenAnimationType) {
    m_pending_finish = &BaseScreensManager::on_push_finished;
}

void ScreensManager::start_pop_transition(base_game::ScreenAnimationType) {
    m_pending_finish = &BaseScreensManager::on_pop_finished;
}

void ScreensManager::start_switch_transition(base_game::ScreenAnimationType) {
    m_pending_finish = &BaseScreensManager::on_switch_finished;
}

}  // namespace orv::ho_game
