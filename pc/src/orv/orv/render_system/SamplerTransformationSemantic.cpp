/*
 * Writes one texture matrix of the material context to the shader, beginning at the given
 * constant.
 */
#include "orv/render_system/SamplerTransformationSemantic.h"

#include "orv/render_system/MaterialContext.h"
#include "orv/render_system/ShaderWithSemantics.h"

namespace orv::render_system {

void SamplerTransformationSemantic::apply(uint32_t constant_index, RenderParameters& parameters,
                                          ShaderWithSemantics& entry) {
    semantic_device(entry);
    const MaterialContext& context = semantic_material_context(parameters);
    // Written even if the channel has no texture; the matrix is then identity unless someone set
    // it.
    write_shader_matrix(constant_index, *entry.shader, context.texture_matrices.at(m_channel));
}

}  // namespace orv::render_system
