#pragma once
#include "orv/graphics/BaseShader.h"
#include "orv/low_level_logic/NamedId.h"
#include "orv/render_system/BaseEffectSemantic.h"
#include "orv/render_system/NestedResources.h"
#include "orv/resource_manager/ResourceID.h"
#include "orv/resource_manager/VectorLoader.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace orv::render_system {

// The registered semantic of `key`; raises Exception naming the key when none is registered
// (an effect file naming an unknown semantic would otherwise leave an empty entry to draw with).
std::shared_ptr<BaseEffectSemantic> registered_semantic(const low_level_logic::NamedId& key);

// One semantic of a pass's shader and the first constant register it writes.
// Archived as "m_constatnt_index" (spelled so in the files), "semantic_id" (the registry key)
// and "semantic" (the object itself, which has no fields).
struct SemanticWithConstantIndex {
    uint32_t constant_index = 0;
    std::shared_ptr<BaseEffectSemantic> semantic;  // the registry's shared instance

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        low_level_logic::NamedId key = semantic->key();
        archive << boost::serialization::make_nvp("m_constatnt_index", constant_index);
        archive << boost::serialization::make_nvp("semantic_id", key);
        archive << boost::serialization::make_nvp("semantic", *semantic);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        low_level_logic::NamedId key;
        archive >> boost::serialization::make_nvp("m_constatnt_index", constant_index);
        archive >> boost::serialization::make_nvp("semantic_id", key);
        semantic = registered_semantic(key);
        // Read into the shared instance: the item is empty and changes nothing.
        archive >> boost::serialization::make_nvp("semantic", *semantic);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

// A shader of an effect pass with the semantics that feed it, applied in order before `bind`.
// Archived as "shader_id" (the shader's ResourceID, fetched at once on load) and
// "m_effect_semantics".
struct ShaderWithSemantics {
    std::shared_ptr<graphics::BaseShader> shader;
    std::vector<SemanticWithConstantIndex> semantics;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        resource_manager::ResourceID id = shader ? shader->resource_id() : resource_manager::ResourceID();
        archive << boost::serialization::make_nvp("shader_id", id);
        archive << boost::serialization::make_nvp("m_effect_semantics", semantics);
    }

    template <class Archive>
    void load(Archive& archive, unsigned) {
        shader = fetch_shader(load_nested_id(archive, "shader_id"));
        resource_manager::load_vector(archive, "m_effect_semantics", semantics);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::render_system
