#pragma once
#include <boost/function.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace orv::user_interface {
class BaseControl;
}

namespace orv::base_game {

class Animation;
class HierarchyAnimationTrack;

// One playback of a shared Animation: controls bound to its tracks by name, and the playback's
// own time, speed, direction, end point and start delay. The settings are public: screens and
// levels set them directly between updates. Main thread only.
//
// Bindings keep their tracks alive but not their controls: a destroyed control is skipped.
class AnimationInstance {
public:
    using ControlPtr = std::shared_ptr<user_interface::BaseControl>;
    using TrackPtr = std::shared_ptr<HierarchyAnimationTrack>;

    explicit AnimationInstance(std::shared_ptr<Animation> animation);
    // The same animation and settings, but no bindings and no callback: the copy drives nothing
    // until it is bound.
    AnimationInstance(const AnimationInstance& other);
    AnimationInstance& operator=(const AnimationInstance&) = delete;

    // Binds `control` to the track `track_name` (Animation::find_track), replacing its earlier
    // binding; an unknown name changes nothing.
    void bind(const std::string& track_name, const ControlPtr& control);
    // Removes every binding whose track's own name (not its full name) is `track_name`.
    void unbind(const std::string& track_name);
    void clear_bindings();
    // Plays on from the present time up to the marker, or to the end when there is no such
    // marker.
    void play_until(const std::string& marker);
    // Plays again from 0; the usual `on_finished` of a looping instance.
    void restart();
    // Shows animation time `at` (the present time when negative) on every bound control.
    void apply_at(float at);
    // Advances by `dt` seconds of real time, shows the new time, plays the cues passed, and stops
    // at the bound. `on_finished` runs last and may start the instance again, drop its own last
    // reference to it, or change its bindings.
    void update(float dt);

    std::shared_ptr<Animation> animation;
    std::map<std::weak_ptr<user_interface::BaseControl>, TrackPtr, std::owner_less<>> bindings;
    boost::function<void()> on_finished;
    uint32_t channels = 0x31;  // AnimationChannel bits: transform, colours, visibility
    float speed = 1.0f;        // animation seconds per real second
    float end_time = -1.0f;    // negative: the length forward, 0 in reverse
    float time = 0.0f;         // animation seconds
    float delay = 0.0f;        // real seconds to wait before time moves
    bool playing = false;
    bool reverse = false;
    float offset_x = 0.0f;  // added to every animated position
    float offset_y = 0.0f;
};

}  // namespace orv::base_game
