/*
 * Feeds the material context's colours to the device by one of two routes, picked by the device's
 * fixed-function flag. Without shaders, lighting state and two texture stages do the multiply and
 * the add. With shaders, the colours go into consecutive constants. The context is only read.
 */
#include "orv/render_system/MaterialSemantic.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/graphics/StateNames.h"
#include "orv/render_system/MaterialContext.h"
#include "orv/render_system/ShaderWithSemantics.h"

namespace orv::render_system {

void MaterialSemantic::apply(uint32_t constant_index, RenderParameters& parameters,
                             ShaderWithSemantics& entry) {
    using namespace graphics;
    GraphicsDevice& device = semantic_device(entry);
    const MaterialContext& context = semantic_material_context(parameters);
    if (device.m_fixed_function) {
        device.set_render_state(rs_lighting, rv_true);
        device.set_render_state(rs_ambient, rv_white);
        device.set_render_state(rs_dither, rv_false);
        device.set_render_state(rs_specular, rv_false);
        device.set_render_state(rs_diffuse_material_source, rv_material);
        device.set_material_colors(image::Color4<float>(1.0f, 1.0f, 1.0f, 1.0f), context.colour,
                                   context.specular_colour);
        // Has an effect only through stage 1 below, which names it as its second argument.
        device.set_texture_factor(context.texture_factor);
        // Stage 0: texture x diffuse, for colour and alpha.
        device.set_sampler_state(0, ss_color_operation, sv_operation_multiply);
        device.set_sampler_state(0, ss_color_argument_1, sv_texture_value);
        device.set_sampler_state(0, ss_color_argument_2, sv_material_diffuse);
        device.set_sampler_state(0, ss_alpha_operation, sv_operation_multiply);
        device.set_sampler_state(0, ss_alpha_argument_1, sv_texture_value);
        device.set_sampler_state(0, ss_alpha_argument_2, sv_material_diffuse);
        // Stage 1: previous result + texture factor.
        device.set_sampler_state(1, ss_color_operation, sv_operation_add);
        // The current value is stage 0's result: texel 0.5 x diffuse 0.8 gives 0.4, and a texture
        // factor of 0.1 makes it 0.5. The context's default factor of 0 leaves it unchanged.
        device.set_sampler_state(1, ss_color_argument_1, sv_current_value);
        device.set_sampler_state(1, ss_color_argument_2, sv_texture_factor);
        device.set_sampler_state(1, ss_alpha_operation, sv_operation_add);
        device.set_sampler_state(1, ss_alpha_argument_1, sv_current_value);
        device.set_sampler_state(1, ss_alpha_argument_2, sv_texture_factor);
        // On this path constant_index goes unused and extra_colour has no influence.
        return;
    }
    // Fills four constants in an order the shader has to share: with constant_index 4, colour goes
    // to 4 and texture_factor to 7. Another semantic of the same shader must stay clear of that
    // range.
    write_shader_constant(constant_index, context.colour, *entry.shader);
    write_shader_constant(constant_index + 1, context.specular_colour, *entry.shader);
    write_shader_constant(constant_index + 2, context.extra_colour, *entry.shader);
    write_shader_constant(constant_index + 3, context.texture_factor, *entry.shader);
}

}  // namespace orv::render_system
