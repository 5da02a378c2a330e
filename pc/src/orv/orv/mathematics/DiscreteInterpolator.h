#pragma once
#include "orv/mathematics/KeyTrackBase.h"

#include <cstddef>

namespace orv::mathematics {

// Steps: a key's value holds until the next key's time.
template <class T>
class DiscreteInterpolator : public KeyTrackBase<T> {
public:
    virtual T interpolate(std::size_t index, float time) const { return this->m_keys[index].m_value; }
};

}  // namespace orv::mathematics
