#pragma once
#include "orv/base_game/LevelDescItem.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/resource_manager/BaseResource.h"
#include "orv/resource_manager/VectorLoader.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace orv::base_game {

// A layer file (rt_level_desc): the authored size of a scene and its named picture layers in
// drawing order, first drawn first. Stored as an XML archive whose root item "_this" holds
// "Base", "m_original_width", "m_original_height" and "m_items". Shared by every screen built
// from it and not changed after loading.
class LevelDesc : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override { return static_type_id(); }
    // A file that does not parse raises the archive library's error and leaves this object as
    // it was.
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
        archive << boost::serialization::make_nvp("m_original_width", m_original_width);
        archive << boost::serialization::make_nvp("m_original_height", m_original_height);
        archive << boost::serialization::make_nvp("m_items", m_items);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        archive >> boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
        archive >> boost::serialization::make_nvp("m_original_width", m_original_width);
        archive >> boost::serialization::make_nvp("m_original_height", m_original_height);
        resource_manager::load_vector(archive, "m_items", m_items);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::vector<LevelDescItem> m_items;  // drawing order
    int32_t m_original_height = 0;       // pixels
    int32_t m_original_width = 0;        // pixels
};

}  // namespace orv::base_game
