/*
 * Holds the one compiled copy of each key track that the header declares extern; another shared
 * instance needs a line in both places.
 */
#include "orv/mathematics/KeyTrack.h"

#include "orv/low_level_logic/Exception.h"

namespace orv::mathematics {

namespace detail {
void throw_unknown_repeat_type(int line) {
    throw_unreachable("KeyTrack", line, "Unknown KeyTrackRepeatType!");
}
}  // namespace detail

template class KeyTrack<Matrix4x4<float>, LinearInterpolator<Matrix4x4<float>>>;
template class KeyTrack<image::Color4<float>, DiscreteInterpolator<image::Color4<float>>>;
template class KeyTrack<bool, DiscreteInterpolator<bool>>;

}  // namespace orv::mathematics
