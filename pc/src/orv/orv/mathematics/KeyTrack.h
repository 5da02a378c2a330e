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
        if (time < first) {
            if (!wrap_into_span(this->m_repeat_type_front, 225, first - time, +1.0f, first, span, time)) {
                destination = keys.front().m_value;
                return;
            }
        } else if (time > last) {
            if (!wrap_into_span(this->m_repeat_type_back, 254, time - last, -1.0f, first, span, time)) {
                destination = keys.back().m_value;
                return;
            }
        }
        for (std::size_t i = 0; i + 1 < keys.size(); ++i)
            if (keys[i].m_time <= time && time < keys[i + 1].m_time) {
                destination = this->interpolate(i, time);
                return;
            }
        // The last key's own time, or a time no pair brackets (keys out of order or at one time).
        destination = keys.back().m_value;
    }

    // The visibility track answers directly; false without keys. A member template, so that an
    // explicit instantiation of the other tracks does not instantiate it (clang does otherwise).
    template <class U = T>
        requires std::same_as<U, bool>
    bool value_at(float time) {
        bool value = false;
        value_at(time, value);
        return value;
    }

private:
    // Moves a time that lies `distance` outside the keys back into the span by the side's repeat
    // type, stepping whole spans in `direction` (+1 before the first key, -1 after the last); a
    // ping-pong pass counted even from the span runs backwards, mirrored about the first key's
    // time. False when the side holds its end key instead (clamp). Keys that share one time leave
    // no span to repeat: the time stays outside, so no pair brackets it and the last key's value
    // is taken. The number of passes stays a double, so no distance or span overflows an integer
    // conversion.
    static bool wrap_into_span(KeyTrackRepeatType type, int failure_line, float distance, float direction,
                               float first, float span, float& time) {
        if (type == krt_clamp)
            return false;
        if (type != krt_loop && type != krt_ping_pong)
            detail::throw_unknown_repeat_type(failure_line);
        if (span == 0.0f)
            return true;
        const double passes = std::trunc(static_cast<double>(distance) / static_cast<double>(span));
        time = time + direction * span * static_cast<float>(passes + 1.0);
        if (type == krt_ping_pong && std::fmod(passes, 2.0) == 0.0)
            time = 2.0f * first + span - time;
        return true;
    }
};

using MatrixKeyTrack = KeyTrack<Matrix4x4<float>, LinearInterpolator<Matrix4x4<float>>>;
using ColorKeyTrack = KeyTrack<image::Color4<float>, DiscreteInterpolator<image::Color4<float>>>;
using VisibilityKeyTrack = KeyTrack<bool, DiscreteInterpolator<bool>>;

extern template class KeyTrack<Matrix4x4<float>, LinearInterpolator<Matrix4x4<float>>>;
extern template class KeyTrack<image::Color4<float>, DiscreteInterpolator<image::Color4<float>>>;
extern template class KeyTrack<bool, DiscreteInterpolator<bool>>;

}  // namespace orv::mathematics
