// The materials the user interface draws through: "ui_textured_2d.rm" (the atlas) and
// "default_font.rm" (text), their effects and the shader files those name.
#include "orv/graphics/ResourceTypes.h"
#include "orv/graphics/StateNames.h"
#include "orv/graphics/VertexShader.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/BaseEffectSemantic.h"
#include "orv/render_system/Effect.h"
#include "orv/render_system/Material.h"

#include <memory>
#include <string>
#include <vector>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"

namespace orv::demo_data {

namespace {

using resource_manager::ResourceID;

// The archive of the engine's own resources; indexed, so mounting it reads no directory.
constexpr const char* k_archive = "engine";

// Saving a pass writes only its shaders' ids: a shader without a device is enough.
class NamedShader : public graphics::VertexShader {
public:
    explicit NamedShader(const std::string& name) : VertexShader(nullptr) {
        set_id(ResourceID(graphics::rt_vertex_shader(), name, 0));
    }
    void bind() override {}
};

// Name pairs checked against the tables, so a misspelling fails the generator instead of
// loading as id 0.
int32_t checked_id(int32_t id, const std::string& stored, const std::string& name) {
    if (stored != name)
        throw Exception(MessageFormat("{0} is no state name (id {1})", name, id));
    return id;
}

graphics::ShaderState render_state(const std::string& state, const std::string& value) {
    const graphics::StateNameTable& names = graphics::render_state_names();
    const int32_t s = names.state_id(state);
    const int32_t v = names.value_id(value);
    return {checked_id(s, names.state_name(s), state), checked_id(v, names.value_name(v), value)};
}

graphics::SamplerState sampler_state(const std::string& state, const std::string& value) {
    const graphics::StateNameTable& names = graphics::sampler_state_names();
    const int32_t s = names.state_id(state);
    const int32_t v = names.value_id(value);
    return {checked_id(s, names.state_name(s), state), checked_id(v, names.value_name(v), value)};
}

render_system::SemanticWithConstantIndex semantic(const char* key, uint32_t constant_index) {
    return {constant_index, render_system::registered_semantic(key)};
}

// One alpha-blended 2D pass: source alpha over inverse source alpha, no depth test or writes, no
// culling; the material's channel-0 texture on stage 0, linear and clamped; a vertex shader fed
// by the material colours ("ms", registers 4-7) and the world transformation ("wts", 0-3), which
// on the fixed-function path set the material, the texture blend and the view transformation.
render_system::Effect alpha_blended_2d_effect(const std::string& shader_name) {
    render_system::EffectPass pass;
    pass.m_id = render_system::ui;
    pass.m_shader_states = {
        render_state("z_enable", "false"),
        render_state("z_write_enable", "false"),
        render_state("cull_mode", "cull_mode_none"),
        render_state("alpha_blend_enable", "true"),
        render_state("source_blend", "blend_source_alpha"),
        render_state("destination_blend", "blend_inverse_source_alpha"),
        render_state("scissor_test_enable", "true"),  // the renderer clips each control by scissor
    };
    render_system::Sampler sampler;
    sampler.stage = 0;
    sampler.channel = 0;
    sampler.states = {
        sampler_state("adderss_u", "address_clamp"),  sampler_state("adderss_v", "address_clamp"),
        sampler_state("mag_filter", "filter_linear"), sampler_state("min_filter", "filter_linear"),
        sampler_state("mip_filter", "filter_none"),
    };
    pass.m_samplers = {sampler};
    render_system::ShaderWithSemantics shader;
    shader.shader = std::make_shared<NamedShader>(shader_name);
    shader.semantics = {semantic("ms", 4), semantic("wts", 0)};
    pass.m_shaders = {shader};

    render_system::Effect effect;
    effect.m_passes = {pass};
    return effect;
}

// The device runs the fixed-function pipeline, so shader files are never compiled; they only
// have to exist.
std::string placeholder_shader(const std::string& name) {
    return "vs_1_1 placeholder for " + name + ": drawn through the fixed-function pipeline\n";
}

void add_material(DataSet& data, const std::string& name) {
    const std::string shader_file = name + ".vsh";
    const std::string effect_file = name + ".fx";
    data.add_archive_file(k_archive, "shaders/" + shader_file, placeholder_shader(shader_file));
    data.add_archive_file(k_archive, "effects/" + effect_file,
                          DataSet::saved(alpha_blended_2d_effect(shader_file)));

    auto effect = std::make_shared<render_system::Effect>();
    effect->set_id(ResourceID(render_system::rt_effect(), effect_file, 0));
    render_system::Material material;
    material.m_effects["default"] = effect;
    data.add_archive_file(k_archive, "materials/" + name + ".rm", DataSet::saved(material));
}

}  // namespace

void add_render_materials(DataSet& data) {
    add_material(data, "ui_textured_2d");
    add_material(data, "default_font");
    data.index_archive(k_archive);
}

}  // namespace orv::demo_data
