#pragma once
#include "orv/image/Color4.h"
#include "orv/mathematics/DiscreteInterpolator.h"
#include "orv/mathematics/LinearInterpolator.h"
#include "orv/mathematics/Matrix4x4.h"

#include <cmath>
#include <concepts>
#include <cstddef>
#include <type_traits>

namespace orv::mathematics {

namespace detail {
// Raises the unreachable-point Exception for a repeat type outside the three known ones; the
// line tells the side: 225 before the first key, 254 after the last.
[[noreturn]] void throw_unknown_repeat_type(int line);
}  // namespace detail

// A time-keyed value over the keys of its interpolator. Three instances exist: blended matrices,
// stepped colours and stepped visibility.
template <class T, class Interpolator>
class KeyTrack : public Interpolator {
public:
    // Writes the value at `time` into `destination`. Without keys a colour track gives (0, 0, 0, 0)
    // and a matrix track leaves the destination as it is, so the caller decides what an empty
    // transformation means.
    void value_at(float time, T& destination) {
        if (!this->m_valid)
            this->update_full_time();
        const auto& keys = this->m_keys;
        if (keys.empty()) {
            if constexpr (!std::is_same_v<T, Matrix4x4<float>>)
                destination = T{};
            return;
        }
        if (keys.size() == 1) {
            destination = keys.front().m_value;
            return;
        }
        const float first = keys.front().m_time;
        const float last = keys.back().m_time;
        const float span = this->full_time();
        // Keys that share one time leave no span to repeat: such a track holds its end values.
        if (time < first) {
            const KeyTrackRepeatType type = this->m_repeat_type_front;
            if (type == krt_clamp || (span == 0.0f && (type == krt_loop || type == krt_ping_pong))) {
                destination = keys.front().m_value;
                return;
            }
            if (type != krt_loop && type != krt_ping_pong)
                detail::throw_unknown_repeat_type(225);
            const double passes = passes_over(first - time, span);
            time = time + span * static_cast<float>(passes + 1.0);
            if (type == krt_ping_pong && is_even(passes))
                time = 2.0f * first + span - time;
        } else if (time > last) {
            const KeyTrackRepeatType type = this->m_repeat_type_back;
            if (type == krt_clamp || (span == 0.0f && (type == krt_loop || type == krt_ping_pong))) {
                destination = keys.back().m_value;
                return;
            }
            if (type != krt_loop && type != krt_ping_pong)
                detail::throw_unknown_repeat_type(254);
            const double passes = passes_over(time - last, span);
            time = time - span * static_cast<float>(passes + 1.0);
            if (type == krt_ping_pong && is_even(passes))
                time = 2.0f * first + span - time;
        }
        for (std::size_t i = 0; i + 1 < keys.size(); ++i)
            if (keys[i].m_time <= time && time < keys[i + 1].m_time) {
                destination = this->interpolate(i, time);
                return;
            }
        // The last key's own time, or a time no pair brackets (keys out of order or at one time).
        destination = keys.back().m_value;
    }

    // The visibility track answers directly; false without keys.
    T value_at(float time)
        requires std::same_as<T, bool>
    {
        bool value = false;
        value_at(time, value);
        return value;
    }

private:
    // Whole spans covered by `distance`, truncated toward zero. Kept as a double so that no
    // distance or span, however odd, overflows an integer conversion.
    static double passes_over(float distance, float span) {
        return std::trunc(static_cast<double>(distance) / static_cast<double>(span));
    }
    static bool is_even(double passes) { return std::fmod(passes, 2.0) == 0.0; }
};

using MatrixKeyTrack = KeyTrack<Matrix4x4<float>, LinearInterpolator<Matrix4x4<float>>>;
using ColorKeyTrack = KeyTrack<image::Color4<float>, DiscreteInterpolator<image::Color4<float>>>;
using VisibilityKeyTrack = KeyTrack<bool, DiscreteInterpolator<bool>>;

extern template class KeyTrack<Matrix4x4<float>, LinearInterpolator<Matrix4x4<float>>>;
extern template class KeyTrack<image::Color4<float>, DiscreteInterpolator<image::Color4<float>>>;
extern template class KeyTrack<bool, DiscreteInterpolator<bool>>;

}  // namespace orv::mathematics
