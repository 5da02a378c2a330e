#pragma once
#include "orv/low_level_logic/NamedId.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/NestedResources.h"
#include "orv/resource_manager/BaseResource.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

namespace orv::render_system {

// The resource type of materials, "rt_material".
const low_level_logic::NamedId& rt_material();

// The effects that can draw a surface, by effect id. Drawing uses the first entry of the map,
// that is the id whose name sorts first.
//
// Archived (XML, root "_this") as "Base", "effects_count", then per effect "effect_id" and
// "resource_id" (the effect's ResourceID, fetched at once on the material's device). A material
// without effects is refused at load: it could never draw.
class Material : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override;
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;

    // Raises Exception naming the material when it has no effect.
    void check_effects() const;

    std::map<low_level_logic::NamedId, std::shared_ptr<Effect>> m_effects;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("Base",
                                                  boost::serialization::base_object<BaseResource>(*this));
        int32_t count = static_cast<int32_t>(m_effects.size());
        archive << boost::serialization::make_nvp("effects_count", count);
        for (const auto& [key, effect] : m_effects) {
            resource_manager::ResourceID id = effect->resource_id();
            archive << boost::serialization::make_nvp("effect_id", key);
            archive << boost::serialization::make_nvp("resource_id", id);
        }
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        archive >>
            boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
        int32_t count = 0;
        archive >> boost::serialization::make_nvp("effects_count", count);
        m_effects.clear();
        for (int32_t i = 0; i < count; ++i) {
            low_level_logic::NamedId key;
            archive >> boost::serialization::make_nvp("effect_id", key);
            m_effects[key] = fetch_effect(load_nested_id(archive, "resource_id"));
        }
        check_effects();
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

// The material `name` on device `device_index`, through the global resource context manager.
std::shared_ptr<Material> get_material(const std::string& name, uint8_t device_index);

}  // namespace orv::render_system
