#pragma once
#include "orv/mathematics/KeyTrackBase.h"
#include "orv/mathematics/Matrix4x4.h"

#include <cstddef>

namespace orv::mathematics {

template <class T>
class LinearInterpolator;

// Blends two neighbouring matrix keys element by element.
template <>
class LinearInterpolator<Matrix4x4<float>> : public KeyTrackBase<Matrix4x4<float>> {
public:
    // The value between key `index` and its successor at `time`, which lies in
    // [t(index), t(index + 1)), so the two times differ.
    virtual Matrix4x4<float> interpolate(std::size_t index, float time) const {
        const auto& from = m_keys[index];
        const auto& to = m_keys[index + 1];
        const float u = (time - from.m_time) / (to.m_time - from.m_time);
        Matrix4x4<float> result;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                const float a = from.m_value.at(row, column);
                result.at(row, column) = a + (to.m_value.at(row, column) - a) * u;
            }
        return result;
    }
};

}  // namespace orv::mathematics
