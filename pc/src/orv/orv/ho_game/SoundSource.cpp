/*
 * Runs a cycle on two countdowns, `delay` and `remaining`, where a negative value means that phase
 * is off. `restart` draws a pause; `update` counts it down, starts a random sound, counts its
 * length down and calls `restart` again. A looped source keeps both negative, so `update` just
 * places its sound and sets the gain.
 */
#include "orv/ho_game/SoundSource.h"

#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/RandomIndex.h"
#include "orv/sound_system/BaseSound3D.h"
#include "orv/user_interface/BaseControl.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace orv::ho_game {

namespace {

// Delays at or below this count as no pause at all.
constexpr float k_no_delay = 0.00001f;

}  // namespace

SoundSource::SoundSource(const mathematics::Vector3<float>& position, Sounds sounds,
                         const user_interface::BaseControl* control, float min_distance, float max_distance,
                         float min_delay, float max_delay)
    : sounds(std::move(sounds)),
      position(position),
      min_distance(min_distance),
      max_distance(max_distance),
      min_delay(min_delay),
      max_delay(max_delay) {
    if (control) {
        // An offset of 10 on a control at x 100 with width 40 gives 10 + 100 + 20 = 130.
        this->position.x += control->local_transform().e41 + control->width() * 0.5f;
        control_name = control->m_name;
    }
    restart();
}

SoundSource::~SoundSource() {
    if (current)
        current->stop();
}

bool SoundSource::is_looped() const {
    return sounds.size() == 1 && min_delay <= k_no_delay && max_delay <= k_no_delay;
}

void SoundSource::start(const std::shared_ptr<sound_system::BaseSound3D>& sound, bool looped) {
    current = sound;
    current->set_min_distance(min_distance);
    current->set_max_distance(max_distance);
    current->set_volume(0.0f);
    current->play(looped);
}

void SoundSource::restart() {
    if (is_looped()) {
        delay = remaining = -1.0f;
        start(sounds.front(), true);
        return;
    }
    // 10001 steps, so both ends of the range can be drawn.
    delay = min_delay + static_cast<float>(std::rand() % 10001) / 10000.0f * (max_delay - min_delay);
    remaining = -1.0f;
    current.reset();
}

void SoundSource::update(float dt, float volume, const Point& offset) {
    if (!enabled || sounds.empty())
        return;
    // A drawn pause of 0 passes this test too, so the next update starts the sound at once.
    if (delay >= 0.0f) {
        delay -= dt;
        if (delay <= 0.0f) {
            start(sounds[static_cast<std::size_t>(base_game::random_index(static_cast<uint32_t>(sounds.size())))],
                  false);
            remaining = current->length();
            delay = -1.0f;
        }
    }
    if (remaining >= 0.0f) {
        remaining -= dt;
        if (remaining <= 0.0f)
            restart();
    }
    if (!current)
        return;
    const mathematics::Vector3<float> p(position.x - k_listener_x + offset.x, position.y, position.z);
    const float d = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    current->set_position(p);
    const float low = current->min_distance();
    const float high = current->max_distance();
    float gain = 0.0f;
    // With `low` 100, `high` 300 and `d` 150 the gain is 1 - 50 / 200 = 0.75. The division is
    // reached only when `d` lies between `low` and `high`, so the divisor is positive.
    if (high > d)
        gain = low >= d ? 1.0f : 1.0f - (d - low) / (high - low);
    current->set_volume(gain * volume * base_game::sound_effects_volume());
}

void SoundSource::stop() {
    if (current)
        current->stop();
    current.reset();
    // From here on `update` returns early, so no countdown can start another sound.
    enabled = false;
}

}  // namespace orv::ho_game
