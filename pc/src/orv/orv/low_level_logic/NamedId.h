#pragma once
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>

#include <cstdint>
#include <string>

namespace orv::low_level_logic {

// A name paired with the number this process gave it on first use. Equality compares the
// numbers; ordering compares the names byte by byte, so tables keyed by ids list names
// alphabetically. Numbers are not stable between runs and are never stored.
class NamedId {
public:
    NamedId() = default;
    NamedId(std::string name) : m_name(std::move(name)), m_id(id_of(m_name)) {}
    NamedId(const char* name) : NamedId(std::string(name)) {}

    const std::string& name() const { return m_name; }
    int32_t id() const { return m_id; }

    bool operator==(const NamedId& other) const { return m_id == other.m_id; }
    bool operator<(const NamedId& other) const { return m_name < other.m_name; }

    // The registry lookup: the number of `name`, handing out the next one for a new name.
    // Safe from any thread and during static initialisation.
    static int32_t id_of(const std::string& name);

private:
    friend class boost::serialization::access;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("m_name", m_name);
    }
    template <class Archive>
    void load(Archive& archive, unsigned) {
        archive >> boost::serialization::make_nvp("m_name", m_name);
        m_id = id_of(m_name);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::string m_name;
    int32_t m_id = 0;
};

}  // namespace orv::low_level_logic
