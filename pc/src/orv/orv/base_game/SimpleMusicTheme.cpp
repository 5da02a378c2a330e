/*
 * Plays one sound as a music theme by forwarding each call to it, or skipping the call when there
 * is no sound.
 */
#include "orv/base_game/SimpleMusicTheme.h"

#include "orv/sound_system/BaseSound2D.h"

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(SimpleMusicTheme)

SimpleMusicTheme::SimpleMusicTheme(std::shared_ptr<sound_system::BaseSound2D> sound, bool loop)
    : m_sound(std::move(sound)), m_loop(loop) {}

// The two factors multiply: a level of 0.5 and a volume of 0.8 set 0.4.
void SimpleMusicTheme::apply_volume() {
    if (m_sound)
        m_sound->set_volume(m_level * m_volume);
}

// `dt` has no effect here.
void SimpleMusicTheme::update_sounds(float dt) {
    if (m_sound)
        m_sound->update_stream();
}

void SimpleMusicTheme::play() {
    if (m_sound)
        m_sound->play(m_loop);
}

void SimpleMusicTheme::stop() {
    if (m_sound)
        m_sound->stop();
}

void SimpleMusicTheme::on_activate() {
    play();
    apply_volume();
}

float SimpleMusicTheme::length() {
    return m_sound ? m_sound->length() : 1.0f;
}

}  // namespace orv::base_game
