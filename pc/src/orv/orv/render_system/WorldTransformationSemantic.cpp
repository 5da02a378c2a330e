/*
 * Hands the world transformation to the device as a combined view matrix, or to the shader as a
 * constant, refreshing the product kept in the parameters on demand.
 */
#include "orv/render_system/WorldTransformationSemantic.h"

#include "orv/graphics/GraphicsDevice.h"
#include "orv/render_system/RenderParameters.h"
#include "orv/render_system/ShaderWithSemantics.h"

namespace orv::render_system {

void WorldTransformationSemantic::apply(uint32_t constant_index, RenderParameters& parameters,
                                        ShaderWithSemantics& entry) {
    graphics::GraphicsDevice& device = semantic_device(entry);
    if (device.m_fixed_function) {
        // Clearing the flag lets later calls reuse the stored product, so code that changes world
        // or projection must set it again.
        if ((parameters.flags & RenderParameters::k_world_projection_stale) != 0) {
            parameters.flags &= ~RenderParameters::k_world_projection_stale;
            parameters.world_projection = parameters.world * parameters.projection;
        }
        // The device's world and projection stay untouched: the whole transformation is the view.
        device.set_view_transformation(parameters.world_projection);
        return;
    }
    // The stale flag stays set here, because this path does not refresh the product.
    write_shader_matrix(constant_index, *entry.shader, parameters.world);
}

}  // namespace orv::render_system
