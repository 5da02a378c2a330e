#pragma once
#include "orv/resource_manager/CheckedItems.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>

#include <type_traits>

namespace orv::mathematics {

// One key of a key track: a value and the time it holds.
template <class T>
struct BaseKey {
    T m_value{};
    float m_time = 0.0f;  // seconds

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("m_value", m_value);
        archive << boost::serialization::make_nvp("m_time", m_time);
    }

    // A stored visibility is checked: a damaged byte must not reach a bool.
    template <class Archive>
    void load(Archive& archive, unsigned) {
        if constexpr (std::is_same_v<T, bool>)
            resource_manager::load_bool(archive, "m_value", m_value);
        else
            archive >> boost::serialization::make_nvp("m_value", m_value);
        archive >> boost::serialization::make_nvp("m_time", m_time);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::mathematics
