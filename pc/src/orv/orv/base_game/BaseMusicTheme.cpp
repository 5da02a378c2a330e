#include "orv/base_game/BaseMusicTheme.h"

#include <algorithm>

namespace orv::base_game {

void BaseMusicTheme::update(float dt) {
    if (m_active) {
        if (m_level < 1.0f) {
            m_level = std::min(m_level + dt, 1.0f);
            apply_volume();
        }
    } else if (m_level > 0.0f) {
        float level = m_level - dt;
        // Only a fade that passes below 0 stops the sounds; one that lands on 0 keeps them running.
        if (level < 0.0f) {
            stop();
            level = 0.0f;
        }
        m_level = level;
        apply_volume();
    }
    update_sounds(dt);
}

}  // namespace orv::base_game
