#pragma once
#include "orv/graphics/DynamicPrimitive.h"
#include "orv/low_level_logic/NamedId.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/render_system/FontImplementation.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/NestedResources.h"
#include "orv/render_system/TextVertex.h"
#include "orv/resource_manager/BaseResource.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace orv::graphics {
class GraphicsDevice;
}

namespace orv::render_system {

// The resource type of bitmap fonts, "rt_font".
const low_level_logic::NamedId& rt_font();

// A bitmap font: a material instance, a shared table of character cells and its own text
// geometry on the font's device. Every caller gets its own copy (FontResourceContext), which
// clones the material instance, shares the cell table and starts with empty geometry.
//
// Archived (XML, root "_this") as "Base", "material_instance", "impl_id" (the cell table's
// ResourceID, fetched at once on the font's device), "m_space_interval" and
// "m_horizontal_interval".
class Font : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    explicit Font(graphics::GraphicsDevice* device);
    Font(const Font& other);
    Font& operator=(const Font&) = delete;

    int32_t type_id() const override;
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;

    std::shared_ptr<MaterialInstance> m_material_instance = std::make_shared<MaterialInstance>();
    std::shared_ptr<FontImplementation> m_implementation;
    graphics::DynamicPrimitive<TextVertex> m_primitive;
    int32_t m_space_interval = 0;
    float m_horizontal_interval = 0.0f;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("Base",
                                                  boost::serialization::base_object<BaseResource>(*this));
        archive << boost::serialization::make_nvp("material_instance", *m_material_instance);
        resource_manager::ResourceID id =
            m_implementation ? m_implementation->resource_id() : resource_manager::ResourceID();
        archive << boost::serialization::make_nvp("impl_id", id);
        archive << boost::serialization::make_nvp("m_space_interval", m_space_interval);
        archive << boost::serialization::make_nvp("m_horizontal_interval", m_horizontal_interval);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        archive >>
            boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
        archive >> boost::serialization::make_nvp("material_instance", *m_material_instance);
        m_implementation = fetch_font_implementation(load_nested_id(archive, "impl_id"));
        archive >> boost::serialization::make_nvp("m_space_interval", m_space_interval);
        archive >> boost::serialization::make_nvp("m_horizontal_interval", m_horizontal_interval);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::render_system
