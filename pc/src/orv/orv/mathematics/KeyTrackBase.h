#pragma once
#include "orv/mathematics/BaseKey.h"
#include "orv/mathematics/KeyTrackRepeatType.h"
#include "orv/resource_manager/CheckedItems.h"
#include "orv/resource_manager/VectorLoader.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv::mathematics {

// The data of a key track: keys expected in ascending time order (nothing sorts them), the rules
// before the first and after the last key, and the cached span from the first to the last key.
template <class T, class Key = BaseKey<T>>
class KeyTrackBase {
public:
    virtual ~KeyTrackBase() = default;

    // Recomputes the cached span: last key time minus first key time with two keys or more,
    // else 0. Overrides call the base.
    virtual void update_full_time() {
        m_full_time = m_keys.size() >= 2 ? m_keys.back().m_time - m_keys.front().m_time : 0.0f;
        m_valid = true;
    }

    // Appends a key (no sorting) and returns its index.
    std::size_t add_key(const T& value, float time) {
        m_keys.push_back(Key{value, time});
        m_valid = false;
        return m_keys.size() - 1;
    }

    float full_time() {
        if (!m_valid)
            update_full_time();
        return m_full_time;
    }

    const std::vector<Key>& keys() const { return m_keys; }

    KeyTrackRepeatType repeat_type_front() const { return m_repeat_type_front; }
    KeyTrackRepeatType repeat_type_back() const { return m_repeat_type_back; }
    void set_repeat_type_front(KeyTrackRepeatType type) { m_repeat_type_front = type; }
    void set_repeat_type_back(KeyTrackRepeatType type) { m_repeat_type_back = type; }

    // Archived as stored: a loaded track trusts its stored span and valid flag.
    template <class Archive>
    void save(Archive& archive, unsigned) const {
        const int32_t front = m_repeat_type_front;
        const int32_t back = m_repeat_type_back;
        archive << boost::serialization::make_nvp("m_keys", m_keys);
        archive << boost::serialization::make_nvp("m_repeat_type_front", front);
        archive << boost::serialization::make_nvp("m_repeat_type_back", back);
        archive << boost::serialization::make_nvp("m_full_time", m_full_time);
        archive << boost::serialization::make_nvp("m_valid", m_valid);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        int32_t front = krt_clamp;
        int32_t back = krt_clamp;
        resource_manager::load_vector(archive, "m_keys", m_keys);
        archive >> boost::serialization::make_nvp("m_repeat_type_front", front);
        archive >> boost::serialization::make_nvp("m_repeat_type_back", back);
        archive >> boost::serialization::make_nvp("m_full_time", m_full_time);
        resource_manager::load_bool(archive, "m_valid", m_valid);
        m_repeat_type_front = static_cast<KeyTrackRepeatType>(front);
        m_repeat_type_back = static_cast<KeyTrackRepeatType>(back);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()

protected:
    std::vector<Key> m_keys;
    KeyTrackRepeatType m_repeat_type_front = krt_clamp;
    KeyTrackRepeatType m_repeat_type_back = krt_clamp;
    float m_full_time = 0.0f;  // seconds
    bool m_valid = false;      // true while m_full_time matches the keys
};

}  // namespace orv::mathematics
