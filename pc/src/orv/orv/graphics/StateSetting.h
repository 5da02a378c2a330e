#pragma once
#include "orv/graphics/StateNames.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>

#include <cstdint>
#include <string>

namespace orv::graphics {

// A state id with a value id, archived by name ("state", "value") through the table `Table`
// gives. Unknown names load as id 0; ids without a name save as "".
template <const StateNameTable& (*Table)()>
struct StateSetting {
    int32_t state = 0;
    int32_t value = 0;

    friend bool operator==(const StateSetting&, const StateSetting&) = default;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        std::string state_name = Table().state_name(state);
        std::string value_name = Table().value_name(value);
        archive << boost::serialization::make_nvp("state", state_name);
        archive << boost::serialization::make_nvp("value", value_name);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        std::string state_name;
        std::string value_name;
        archive >> boost::serialization::make_nvp("state", state_name);
        archive >> boost::serialization::make_nvp("value", value_name);
        state = Table().state_id(state_name);
        value = Table().value_id(value_name);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::graphics
