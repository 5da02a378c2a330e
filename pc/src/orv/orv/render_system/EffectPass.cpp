/*
 * Turns a loaded pass into device calls and one draw. Everything that varies per draw comes in
 * through the render parameters, while the pass supplies the fixed recipe, so one pass can serve
 * many materials. Loading and saving go through the XML helpers.
 */
#include "orv/render_system/EffectPass.h"

#include "orv/graphics/BasePrimitive.h"
#include "orv/graphics/BaseShader.h"
#include "orv/graphics/GraphicsDevice.h"
#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/MaterialContext.h"
#include "orv/render_system/RenderContext.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"

namespace orv::render_system {

ORV_TYPE_ID_DEFINE(EffectPass)

int32_t EffectPass::type_id() const {
    return static_type_id();
}

void EffectPass::load(std::istream& in) {
    resource_manager::load_xml_resource(in, *this, m_resource_id.device_index());
}

void EffectPass::save(std::ostream& out) const {
    resource_manager::save_xml_resource(out, *this);
}

int32_t EffectPass::apply(RenderParameters& parameters, const EffectPass& pass) {
    // All three are dereferenced below, so they are tested before any device state changes.
    if (parameters.render_context == nullptr || !parameters.material_context ||
        parameters.primitive == nullptr)
        ORV_UNREACHABLE("EffectPass::apply without a render context, material context or primitive");
    graphics::GraphicsDevice& device = parameters.render_context->device();
    const MaterialContext& context = *parameters.material_context;

    for (const Sampler& sampler : pass.m_samplers) {
        // Must come before the next line, where the channel read from the file indexes the
        // context's textures.
        sampler.check();
        device.set_texture(context.textures[sampler.channel], sampler.stage);
        for (const graphics::SamplerState& state : sampler.states)
            device.set_sampler_state(sampler.stage, state.state, state.value);
    }
    for (const graphics::ShaderState& state : pass.m_shader_states)
        device.set_render_state(state.state, state.value);
    for (const ShaderWithSemantics& shader : pass.m_shaders) {
        // The semantics write the shader's registers through the entry's shared pointer; the
        // entry itself stays as loaded.
        auto& entry = const_cast<ShaderWithSemantics&>(shader);
        // Semantics run before the bind, so the constants are in place when the shader is bound;
        // each one gets its own constant index.
        for (const SemanticWithConstantIndex& semantic : shader.semantics)
            semantic.semantic->apply(semantic.constant_index, parameters, entry);
        shader.shader->bind();
    }
    // The draw comes last because it uses whatever textures, states and shaders are set on the
    // device at that moment.
    return parameters.primitive->draw();
}

}  // namespace orv::render_system
