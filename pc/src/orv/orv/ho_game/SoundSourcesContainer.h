#pragma once
#include <memory>
#include <string>
#include <vector>

namespace orv::user_interface {
class BaseControl;
}

namespace orv::ho_game {

class SoundSource;

// The ambient sound sources of one level and the fade they share: silent until the level is
// activated, fading in over a second then, and out over a second when it goes away. The scene
// control's position is the pan offset every source is heard from. Main thread only.
class SoundSourcesContainer {
public:
    // Volume 0 and no fade running: nothing is heard before the first `start_fade`.
    explicit SoundSourcesContainer(std::shared_ptr<user_interface::BaseControl> scene);
    ~SoundSourcesContainer();
    SoundSourcesContainer(const SoundSourcesContainer&) = delete;
    SoundSourcesContainer& operator=(const SoundSourcesContainer&) = delete;

    // Every frame, also while the level is not shown: advances the fade, then every source in
    // the order they were added.
    void update(float dt);
    // A one-second fade from the current volume to `target` (1 on activation, 0 on
    // deactivation); one that interrupts another starts where that one had got to.
    void start_fade(float target);
    // The object `control_name` was found: its sources stop and never play again. Sources that
    // belong to no control are never stopped.
    void stop_source(const std::string& control_name);
    // fade_from + (fade_to - fade_from) x fade_elapsed / fade_duration.
    float volume() const;

    std::vector<std::shared_ptr<SoundSource>> sources;  // in the order the level added them
    float fade_from = 0;
    float fade_to = 0;
    float fade_elapsed = 0;   // seconds, at most fade_duration
    float fade_duration = 1;  // seconds
    std::shared_ptr<user_interface::BaseControl> scene;  // empty: heard unpanned
};

}  // namespace orv::ho_game
