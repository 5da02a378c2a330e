/*
 * Stores each flag before calling the derived class's hook, so on_load and on_play already see the
 * new value.
 */
#include "orv/sound_system/BaseSound2D.h"

namespace orv::sound_system {

ORV_TYPE_ID_DEFINE(BaseSound2D)

void BaseSound2D::load(std::shared_ptr<std::istream> stream, bool streamed) {
    m_streamed = streamed;
    on_load(std::move(stream), streamed);
}

void BaseSound2D::play(bool looped) {
    m_looped = looped;
    on_play();
}

}  // namespace orv::sound_system
