/*
 * Works out one shared fade volume per frame and hands it to the sources, with the scene's
 * position as pan offset. `start_fade` only sets the fade fields; `update` moves the time on, and
 * `volume` derives the level from them on demand.
 */
#include "orv/ho_game/SoundSourcesContainer.h"

#include "orv/ho_game/SoundSource.h"
#include "orv/user_interface/BaseControl.h"

#include <algorithm>
#include <utility>

namespace orv::ho_game {

namespace {

constexpr float k_fade_seconds = 1.0f;

}  // namespace

SoundSourcesContainer::SoundSourcesContainer(std::shared_ptr<user_interface::BaseControl> scene)
    : scene(std::move(scene)) {}

SoundSourcesContainer::~SoundSourcesContainer() = default;

float SoundSourcesContainer::volume() const {
    return fade_from + (fade_to - fade_from) * fade_elapsed / fade_duration;
}

void SoundSourcesContainer::update(float dt) {
    fade_elapsed = std::min(fade_elapsed + dt, fade_duration);
    const float v = volume();
    SoundSource::Point offset{0.0f, 0.0f};
    if (scene)
        offset = {scene->local_transform().e41, scene->local_transform().e42};
    for (const std::shared_ptr<SoundSource>& source : sources)
        source->update(dt, v, offset);
}

void SoundSourcesContainer::start_fade(float target) {
    // Has to come before the resets below, because `volume` reads those fields: a fade from 0 to 1
    // interrupted at 0.4 s gives 0.4 here.
    fade_from = volume();
    fade_elapsed = 0.0f;
    fade_duration = k_fade_seconds;
    fade_to = target;
}

void SoundSourcesContainer::stop_source(const std::string& control_name) {
    for (const std::shared_ptr<SoundSource>& source : sources)
        if (!control_name.empty() && source->control_name == control_name)
            source->stop();
}

}  // namespace orv::ho_game
