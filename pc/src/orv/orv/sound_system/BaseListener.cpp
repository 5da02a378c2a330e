/*
 * Stores the position before applying it, because apply_position takes no argument.
 */
#include "orv/sound_system/BaseListener.h"

namespace orv::sound_system {

void BaseListener::set_position(const Vector3& position) {
    m_position = position;
    apply_position();
}

}  // namespace orv::sound_system
