#pragma once
#include "orv/mathematics/Box2.h"
#include "orv/resource_manager/CheckedItems.h"
#include "orv/resource_manager/ResourceID.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>

#include <cstdint>
#include <string>

namespace orv::base_game {

// One layer of a layer file: where it lies on the scene, which part of its texture holds the
// picture, and how it starts (opacity, hidden). Of the two resource ids only the names are used.
struct LevelDescItem {
    using Box = mathematics::Box2<int32_t>;

    Box m_bounds;          // scene pixels; max is exclusive
    Box m_texture_bounds;  // inside the texture; only its extent (max - min) is used
    std::string m_name;
    float m_opacity = 0.0f;  // 0 transparent to 255 opaque
    bool m_hidden = false;
    resource_manager::ResourceID m_texture_resource;
    resource_manager::ResourceID m_mask_resource;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("m_bounds", m_bounds);
        archive << boost::serialization::make_nvp("m_texture_bounds", m_texture_bounds);
        archive << boost::serialization::make_nvp("m_name", m_name);
        archive << boost::serialization::make_nvp("m_opacity", m_opacity);
        archive << boost::serialization::make_nvp("m_hidden", m_hidden);
        archive << boost::serialization::make_nvp("m_texture_resource", m_texture_resource);
        archive << boost::serialization::make_nvp("m_mask_resource", m_mask_resource);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        archive >> boost::serialization::make_nvp("m_bounds", m_bounds);
        archive >> boost::serialization::make_nvp("m_texture_bounds", m_texture_bounds);
        resource_manager::load_string(archive, "m_name", m_name);
        archive >> boost::serialization::make_nvp("m_opacity", m_opacity);
        resource_manager::load_bool(archive, "m_hidden", m_hidden);
        archive >> boost::serialization::make_nvp("m_texture_resource", m_texture_resource);
        archive >> boost::serialization::make_nvp("m_mask_resource", m_mask_resource);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::base_game
