#pragma once
#include "orv/low_level_logic/NamedId.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <cstdint>
#include <string>

namespace orv::resource_manager {

inline constexpr uint8_t k_no_device = 255;

// Names a resource: its file name under the type's root (or a bare name), its type ("rt_..."),
// and the device it belongs to. The device index is never stored: a load keeps the index the
// value had before, which is how nested ids inherit the device of the resource being loaded.
class ResourceID {
public:
    ResourceID() = default;
    ResourceID(low_level_logic::NamedId type, std::string name, uint8_t device_index)
        : m_name(std::move(name)), m_type(std::move(type)), m_device_index(device_index) {}
    explicit ResourceID(uint8_t device_index) : m_device_index(device_index) {}

    const std::string& name() const { return m_name; }
    const low_level_logic::NamedId& type() const { return m_type; }
    uint8_t device_index() const { return m_device_index; }

    // Lexicographic on (device index, type name, name); the caches are ordered by it.
    friend bool operator<(const ResourceID& a, const ResourceID& b) {
        if (a.m_device_index != b.m_device_index)
            return a.m_device_index < b.m_device_index;
        if (!(a.m_type == b.m_type))
            return a.m_type < b.m_type;
        return a.m_name < b.m_name;
    }

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("m_name", m_name);
        archive& boost::serialization::make_nvp("m_type", m_type);
    }

private:
    std::string m_name;
    low_level_logic::NamedId m_type;
    uint8_t m_device_index = k_no_device;
};

}  // namespace orv::resource_manager
