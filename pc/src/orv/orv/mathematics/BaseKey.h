#pragma once
#include <boost/serialization/nvp.hpp>

namespace orv::mathematics {

// One key of a key track: a value and the time it holds.
template <class T>
struct BaseKey {
    T m_value{};
    float m_time = 0.0f;  // seconds

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("m_value", m_value);
        archive& boost::serialization::make_nvp("m_time", m_time);
    }
};

}  // namespace orv::mathematics
