#pragma once
#include "orv/mathematics/Vector2.h"
#include "orv/mathematics/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace orv::sound_system {
class BaseSound3D;
}
namespace orv::user_interface {
class BaseControl;
}

namespace orv::ho_game {

// One ambient sound of a scene: a few positioned sounds tied to a point of the scene, usually to
// a scene object. It plays one of them at random after a random pause, or, with a single sound
// and no pause, that sound in a loop. Its gain and place in the stereo field follow its distance
// from the middle of the view. The level's `SoundSourcesContainer` drives it. Main thread only
// (it shares rand() with the rest of the game).
class SoundSource {
public:
    using Sounds = std::vector<std::shared_ptr<sound_system::BaseSound3D>>;
    using Point = mathematics::Vector2<float>;

    // The sound space's listener stands for this screen x: the middle of the levels' view of the
    // scene, which starts at x 195 and is 813 pixels wide.
    static constexpr float k_listener_x = 195.0f + 406.0f;

    // With `control`, `position`.x is an offset from the control's horizontal centre and the
    // source belongs to that control; without, it is a scene x. Starts at once: a looped source
    // begins playing (silent until its first update), the others draw their first pause.
    SoundSource(const mathematics::Vector3<float>& position, Sounds sounds, const user_interface::BaseControl* control,
                float min_distance, float max_distance, float min_delay, float max_delay);
    // Stops the playing sound.
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Counts the pause or the playing sound down by `dt`, starts the next sound when the pause
    // has run out, and gives the playing sound its place and gain: the distance law times
    // `volume` (the container's fade) times the sound-effects volume. `offset` is the scene's
    // position; only its x is used.
    void update(float dt, float volume, const Point& offset);
    // Draws the next pause, or starts the looped sound.
    void restart();
    // Stops the playing sound for good: the source never plays again.
    void stop();

    // True when the source loops its one sound instead of pausing between sounds.
    bool is_looped() const;

    Sounds sounds;  // in the order the level listed them
    mathematics::Vector3<float> position;  // pixels: x in the scene, y and z away from the listener
    float delay = 0;          // seconds to the next sound; negative while one plays, and when looped
    float remaining = 0;      // seconds left of the playing sound; negative between sounds, and when looped
    float min_distance = 0;   // pixels: full gain within
    float max_distance = 0;   // pixels: silence at and beyond
    float min_delay = 0;      // seconds
    float max_delay = 0;      // seconds
    std::string control_name;  // empty when the source belongs to no control
    bool enabled = true;
    std::shared_ptr<sound_system::BaseSound3D> current;  // playing now; empty between sounds

private:
    // Sets the distances, silences the sound and starts it.
    void start(const std::shared_ptr<sound_system::BaseSound3D>& sound, bool looped);
};

}  // namespace orv::ho_game
