/*
 * Turns elapsed time into animated controls: update moves the animation time within its bound,
 * apply_at converts it to track time and applies the bound tracks, then cues and the end callback
 * follow. The tracks belong to the shared animation, so the pointer must be set before binding or
 * playing.
 */
#include "orv/base_game/AnimationInstance.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/user_interface/BaseControl.h"

#include <utility>

namespace orv::base_game {

AnimationInstance::AnimationInstance(std::shared_ptr<Animation> animation) : animation(std::move(animation)) {}

AnimationInstance::AnimationInstance(const AnimationInstance& other)
    : animation(other.animation),
      channels(other.channels),
      speed(other.speed),
      end_time(other.end_time),
      time(other.time),
      delay(other.delay),
      playing(other.playing),
      reverse(other.reverse),
      offset_x(other.offset_x),
      offset_y(other.offset_y) {}

void AnimationInstance::bind(const std::string& track_name, const ControlPtr& control) {
    if (TrackPtr track = animation->find_track(track_name))
        bindings[control] = std::move(track);
}

void AnimationInstance::unbind(const std::string& track_name) {
    std::erase_if(bindings, [&](const auto& binding) { return binding.second->m_name == track_name; });
}

void AnimationInstance::clear_bindings() {
    bindings.clear();
}

void AnimationInstance::play_until(const std::string& marker) {
    // marker_time includes the pauses, so the bound is in the same units as `time`: a marker at
    // track time 2 after a 0.5 s pause gives 2.5. When `time` is already past it, the next forward
    // update jumps back to the marker and finishes.
    end_time = animation->has_marker(marker) ? animation->marker_time(marker) : -1.0f;
    playing = true;
}

void AnimationInstance::restart() {
    playing = true;
    time = 0.0f;
}

void AnimationInstance::apply_at(float at) {
    const float track_time = animation->track_time(at < 0.0f ? time : at);
    for (const auto& [weak_control, track] : bindings)
        if (const ControlPtr control = weak_control.lock())
            track->apply(*control, track_time, channels, offset_x, offset_y);
}

void AnimationInstance::update(float dt) {
    if (!playing)
        return;
    float step = dt;
    if (delay > 0.0f) {
        delay -= dt;
        // With delay 0.1 and dt 0.25, delay becomes -0.15 and step 0.15; a negative delay then
        // counts as no wait.
        step = delay >= 0.0f ? 0.0f : -delay;  // what is left of dt once the wait is over
    }
    const float old_time = time;
    bool finished = false;
    if (!reverse) {
        time += speed * step;
        const float bound = end_time >= 0.0f ? end_time : animation->length();
        if (time > bound) {
            time = bound;
            finished = true;
        }
    } else {
        time -= speed * step;
        const float bound = end_time >= 0.0f ? end_time : 0.0f;
        if (time < bound) {
            time = bound;
            finished = true;
        }
    }
    apply_at(time);
    // Skipped while waiting, or a cue at 0 would sound again on every update, since a window
    // starting at 0 includes its start.
    if (delay <= 0.0f)
        animation->play_sounds(animation->track_time(old_time), animation->track_time(time));
    if (finished) {
        // Cleared before the callback, so a restart made there stays in effect.
        playing = false;
        // A copy: the callback may drop the last reference to this instance.
        const boost::function<void()> callback = on_finished;
        if (callback)
            callback();
    }
}

}  // namespace orv::base_game
