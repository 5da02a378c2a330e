#pragma once
#include "orv/render_system/Material.h"
#include "orv/render_system/MaterialContext.h"
#include "orv/render_system/NestedResources.h"
#include "orv/resource_manager/ResourceID.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>

#include <memory>

namespace orv::graphics {
class BasePrimitive;
}

namespace orv::render_system {

struct RenderParameters;

// A shared material with a material context of its own. Copying shares the material and gives
// the copy its own copy of the context (the textures stay shared).
//
// Archived as "material_id" (the material's ResourceID, fetched at once on the device of the
// resource being loaded) and "context".
class MaterialInstance {
public:
    MaterialInstance() = default;
    MaterialInstance(const MaterialInstance& other);
    MaterialInstance& operator=(const MaterialInstance& other);

    // Draws `primitive` with every pass of the material's first effect: the parameters take this
    // instance's context and the primitive, then each pass is applied (each draws once). Raises
    // Exception when the instance has no material or the material no effect.
    void render(RenderParameters& parameters, graphics::BasePrimitive& primitive);

    std::shared_ptr<MaterialInstance> clone() const;

    std::shared_ptr<Material> m_material;
    std::shared_ptr<MaterialContext> m_context = std::make_shared<MaterialContext>();

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        resource_manager::ResourceID id =
            m_material ? m_material->resource_id() : resource_manager::ResourceID();
        archive << boost::serialization::make_nvp("material_id", id);
        archive << boost::serialization::make_nvp("context", *m_context);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        m_material = fetch_material(load_nested_id(archive, "material_id"));
        archive >> boost::serialization::make_nvp("context", *m_context);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::render_system
