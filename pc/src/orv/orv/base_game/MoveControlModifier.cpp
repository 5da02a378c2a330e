#include "orv/base_game/MoveControlModifier.h"

#include "orv/mathematics/Mathematics.h"
#include "orv/user_interface/BaseControl.h"

#include <cmath>

namespace orv::base_game {

MoveControlModifier::MoveControlModifier(user_interface::BaseControl* control, Point target, float duration,
                                         Callback on_finished)
    : m_duration(duration), m_target(target), m_control(control), m_on_finished(std::move(on_finished)) {
    const auto& m = control->local_transform();
    m_start = Point{m.e41, m.e42};
}

void MoveControlModifier::update(float dt) {
    if (!m_active)
        return;
    m_elapsed += dt;
    // A move without duration has no way to ease: it is done at once, on the target.
    const bool instant = m_duration <= 0.0f;
    const bool finished = m_elapsed > m_duration || instant;
    if (finished)
        m_elapsed = m_duration;
    const float a = instant ? 1.0f : 0.5f - 0.5f * std::cos(mathematics::pi * m_elapsed / m_duration);
    const float x = std::trunc(m_start.x + (m_target.x - m_start.x) * a);
    const float y = std::trunc(m_start.y + (m_target.y - m_start.y) * a);
    // The owner often drops the modifier from `on_finished`: nothing of it is read afterwards.
    user_interface::BaseControl* const control = m_control;
    if (finished) {
        m_active = false;
        // A copy runs: dropping the modifier would destroy the function while it runs.
        if (const Callback on_finished = m_on_finished)
            on_finished();
    }
    control->set_position(x, y);
}

}  // namespace orv::base_game
