/*
 * Runs two sounds as one piece of music. Playing, stopping, stream updates and volume changes go
 * through for_each_sound, which reaches the first sound and then the second, so both get the same
 * loop flag and the same volume. Only the length is worked out without it.
 */
#include "orv/base_game/PairMusicTheme.h"

#include "orv/sound_system/BaseSound2D.h"

#include <algorithm>

namespace orv::base_game {

ORV_TYPE_ID_DEFINE(PairMusicTheme)

PairMusicTheme::PairMusicTheme(std::shared_ptr<sound_system::BaseSound2D> first,
                               std::shared_ptr<sound_system::BaseSound2D> second)
    : m_first(std::move(first)), m_second(std::move(second)) {}

template <class Action>
void PairMusicTheme::for_each_sound(Action action) {
    if (!m_first)
        return;
    action(*m_first);
    // The game always gives both sounds; a missing second one is skipped rather than followed.
    if (m_second)
        action(*m_second);
}

void PairMusicTheme::apply_volume() {
    // Both sounds get this one product: a level of 0.5 and a volume of 0.8 set 0.4 on each.
    const float volume = m_level * m_volume;
    for_each_sound([volume](sound_system::BaseSound2D& sound) { sound.set_volume(volume); });
}

void PairMusicTheme::update_sounds(float dt) {
    for_each_sound([](sound_system::BaseSound2D& sound) { sound.update_stream(); });
}

void PairMusicTheme::play() {
    for_each_sound([this](sound_system::BaseSound2D& sound) { sound.play(m_loop); });
}

void PairMusicTheme::stop() {
    for_each_sound([](sound_system::BaseSound2D& sound) { sound.stop(); });
}

void PairMusicTheme::on_activate() {
    play();
    apply_volume();
}

float PairMusicTheme::length() {
    if (!m_first)
        return 1.0f;
    return m_second ? std::max(m_first->length(), m_second->length()) : m_first->length();
}

}  // namespace orv::base_game
