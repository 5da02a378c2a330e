#pragma once
#include "orv/graphics/ShaderState.h"
#include "orv/low_level_logic/TypeId.h"
#include "orv/render_system/RenderPassId.h"
#include "orv/render_system/Sampler.h"
#include "orv/render_system/ShaderWithSemantics.h"
#include "orv/resource_manager/BaseResource.h"
#include "orv/resource_manager/VectorLoader.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace orv::render_system {

struct RenderParameters;

// One complete recipe for a draw: textures and sampler states per stage, render states, shaders
// with the semantics that feed them, then the draw of the current primitive.
//
// Archived as "Base", "m_shader_states", "shaders" (a count) and one "shader" each, "samplers"
// (a count) and one "sampler" each, then "id_name" (the pass id by name). Every shader named
// is fetched at once, on the device of the effect being loaded.
class EffectPass : public resource_manager::BaseResource {
    ORV_TYPE_ID_DECLARE()

public:
    int32_t type_id() const override;
    // XML archive, root "_this".
    void load(std::istream& in) override;
    void save(std::ostream& out) const override;

    // Applies `pass` on the device of the parameters' render context and draws the parameters'
    // primitive; returns its draw result. In order: for each sampler its texture (the material
    // context's texture of its channel; none unbinds the stage) and its sampler states; the render
    // states; for each shader its semantics, then its `bind`; the draw. States are never
    // restored: what one pass sets stays for the next draw. Raises Exception when the parameters
    // lack the render context, the material context or the primitive.
    static int32_t apply(RenderParameters& parameters, const EffectPass& pass);

    std::vector<Sampler> m_samplers;
    std::vector<ShaderWithSemantics> m_shaders;
    std::vector<graphics::ShaderState> m_shader_states;  // the render states of the pass
    RenderPassId m_id = undef;

    template <class Archive>
    void save(Archive& archive, unsigned) const {
        archive << boost::serialization::make_nvp("Base",
                                                  boost::serialization::base_object<BaseResource>(*this));
        archive << boost::serialization::make_nvp("m_shader_states", m_shader_states);
        resource_manager::save_counted_items(archive, "shaders", "shader", m_shaders);
        resource_manager::save_counted_items(archive, "samplers", "sampler", m_samplers);
        std::string id_name = to_string(m_id);
        archive << boost::serialization::make_nvp("id_name", id_name);
    }

    // The counts come from the file: entries are appended one per item read, so a damaged count
    // fails at the first missing item instead of allocating for it.
    template <class Archive>
    void load(Archive& archive, unsigned) {
        archive >>
            boost::serialization::make_nvp("Base", boost::serialization::base_object<BaseResource>(*this));
        resource_manager::load_vector(archive, "m_shader_states", m_shader_states);
        resource_manager::load_counted_items(archive, "shaders", "shader", m_shaders);
        resource_manager::load_counted_items(archive, "samplers", "sampler", m_samplers);
        std::string id_name;
        archive >> boost::serialization::make_nvp("id_name", id_name);
        m_id = render_pass_id_from_string(id_name);
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

}  // namespace orv::render_system
