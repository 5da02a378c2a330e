/*
 * Plays keyed tracks of size, colour and additive colour on a button and fires timed callbacks.
 * `reset_animation` empties the tracks and seeds them at time 0; later keys go in through
 * `insert_key`. Each `on_update` advances `m_time`, samples the tracks through `bracket` and
 * `interpolation_factor`, pushes the results out as size and colour changes, and runs the due
 * callbacks last. Colour keys do not extend playback, so with `m_end_time` left at 0 the first
 * update after a reset is also the last.
 */
#include "orv/user_interface/AnimatedControl.h"

#include "orv/mathematics/Mathematics.h"

#include <cmath>

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(AnimatedControl)

namespace {

using mathematics::pi;

// Sorted insertion shared by the size and colour tracks: after the last key when later, else
// over the key with the same time, else before the first later key.
template <class Key, class Assign>
void insert_key(std::vector<Key>& track, float time, Key key, Assign&& assign) {
    if (track.empty() || time > track.back().time) {
        track.push_back(std::move(key));
        return;
    }
    // Reached only when `time` is not after the last key, so a place is found: with keys at 0, 1
    // and 2, time 1 overwrites the second key and time 0.5 goes in before it.
    for (auto it = track.begin(); it != track.end(); ++it) {
        if (it->time == time) {
            assign(*it, key);
            return;
        }
        if (it->time > time) {
            track.insert(it, std::move(key));
            return;
        }
    }
}

// Finds the keys around `t`. Returns the single value's index through `only` when `t` lies
// outside the keys (or there is one key); otherwise the later key's index and the fraction.
template <class Key>
bool bracket(const std::vector<Key>& track, float t, std::size_t& only, std::size_t& later, float& s) {
    // The track must not be empty, since its first key is read here; both callers test for that.
    if (track.size() == 1 || t < track.front().time) {
        only = 0;
        return false;
    }
    if (t >= track.back().time) {
        only = track.size() - 1;
        return false;
    }
    later = 1;
    // Stays in range because `t` is before the last key. With keys at 0, 1 and 3, `t` = 1 gives
    // `later` = 2 and `s` = 0: a key's own time belongs to the span after it, so the divisor below
    // is positive.
    while (track[later].time <= t)
        ++later;
    const Key& a = track[later - 1];
    const Key& b = track[later];
    s = (t - a.time) / (b.time - a.time);
    return true;
}

float blend(float a, float b, float f) {
    return a + (b - a) * f;
}

}  // namespace

AnimatedControl::AnimatedControl(UserInterfaceContext* context, std::string name)
    : BaseButtonControl(std::move(name), context) {}

float AnimatedControl::interpolation_factor(int32_t interpolation, float s) {
    // Apart from `ik_step`, the curves run from 0 at `s` = 0 to 1 at `s` = 1, so a value meets its
    // keys without a jump.
    switch (interpolation) {
    case ik_step:
        return 0.0f;
    case ik_smooth:
        return 0.5f - 0.5f * std::cos(pi * s);
    case ik_steep: {
        // Two cosine pieces join at 0.5: `s` = 0.25 gives about 0.35, 0.5 gives 0.5 and 0.75 gives
        // about 0.65.
        const float d = (s + 0.5f) * pi;
        return d < pi ? -0.5f * std::cos(d) : 0.5f * std::cos(d) + 1.0f;
    }
    case ik_ease_in:
        return 1.0f - std::cos(pi * s / 2.0f);
    case ik_ease_out:
        return -std::cos(pi * (s + 1.0f) / 2.0f);
    case ik_linear:
    default:
        return s;
    }
}

AnimatedControl::Colour AnimatedControl::evaluate(const std::vector<ColourKey>& track, float t) {
    if (track.empty())
        return Colour(0, 0, 0, 0);
    std::size_t only = 0, later = 0;
    float s = 0;
    if (!bracket(track, t, only, later, s))
        return track[only].colour;
    const ColourKey& a = track[later - 1];
    const ColourKey& b = track[later];
    if (b.interpolation == ik_step)
        return a.colour;
    const float f = interpolation_factor(b.interpolation, s);
    return Colour(blend(a.colour.r, b.colour.r, f), blend(a.colour.g, b.colour.g, f),
                  blend(a.colour.b, b.colour.b, f), blend(a.colour.a, b.colour.a, f));
}

void AnimatedControl::reset_animation() {
    m_size_keys.clear();
    m_colour_keys.clear();
    m_additive_keys.clear();
    m_callback_keys.clear();
    m_time = m_end_time = 0;
    m_stopped = false;
    add_size_key(m_width, m_height, 0);
    add_colour_key(m_colour_keys, combined_colour(), 0, ik_step);
    add_colour_key(m_additive_keys, combined_additive_colour(), 0, ik_step);
}

void AnimatedControl::add_size_key(float width, float height, float time) {
    insert_key(m_size_keys, time, SizeKey{time, width, height, ik_step},
               [](SizeKey& to, const SizeKey& from) {
                   to.width = from.width;
                   to.height = from.height;
                   to.interpolation = from.interpolation;
               });
}

void AnimatedControl::add_colour_key(std::vector<ColourKey>& track, const Colour& colour, float time,
                                     int32_t interpolation) {
    insert_key(track, time, ColourKey{time, colour, interpolation}, [](ColourKey& to, const ColourKey& from) {
        to.colour = from.colour;
        to.interpolation = from.interpolation;
    });
}

void AnimatedControl::add_callback_key(Callback callback, float time) {
    // Not sorted: callbacks due in the same update run in the order they were added, whatever
    // their times.
    m_callback_keys.push_back(CallbackKey{std::move(callback), false, time});
    m_end_time = std::max(m_end_time, time);
}

void AnimatedControl::on_update(float dt) {
    if (m_stopped)
        return;
    const float previous = m_time;
    m_time += dt;
    // Set before the tracks are sampled, so the update that reaches the end still applies its
    // values, and a callback that resets the animation can start it again.
    m_stopped = m_time >= m_end_time;

    if (!m_size_keys.empty()) {
        std::size_t only = 0, later = 0;
        float s = 0;
        if (!bracket(m_size_keys, m_time, only, later, s)) {
            m_width = m_size_keys[only].width;
            m_height = m_size_keys[only].height;
        } else {
            const SizeKey& a = m_size_keys[later - 1];
            const SizeKey& b = m_size_keys[later];
            const float f = b.interpolation == ik_step ? 0.0f : interpolation_factor(b.interpolation, s);
            m_width = blend(a.width, b.width, f);
            m_height = blend(a.height, b.height, f);
        }
        // The size was written directly, without the rounding of `set_size`, so the renderable,
        // children and parent must be told here.
        notify_size_changed();
    }

    // An empty colour track sets the colour to (0, 0, 0, 0), whereas an empty size track leaves
    // the size alone.
    m_colour = evaluate(m_colour_keys, m_time);
    update_world_colours();
    m_additive_colour = evaluate(m_additive_keys, m_time);
    update_world_colours();

    // Every due key is marked first; the callbacks then run from a copy, so they may change the
    // tracks (or reset the animation) freely.
    std::vector<Callback> due;
    // Both ends of the step count, so a key at 0 is due in the first update. A key at 0.5 lies in
    // both 0 to 0.5 and 0.5 to 1; `fired` keeps it from running twice.
    for (CallbackKey& key : m_callback_keys)
        if (!key.fired && previous <= key.time && key.time <= m_time) {
            key.fired = true;
            due.push_back(key.callback);
        }
    for (const Callback& callback : due)
        if (callback)
            callback();
}

}  // namespace orv::user_interface
