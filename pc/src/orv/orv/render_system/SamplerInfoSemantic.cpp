#include "orv/render_system/SamplerInfoSemantic.h"

#include "orv/graphics/BaseTexture.h"
#include "orv/render_system/MaterialContext.h"
#include "orv/render_system/ShaderWithSemantics.h"

namespace orv::render_system {

void SamplerInfoSemantic::apply(uint32_t constant_index, RenderParameters& parameters,
                                ShaderWithSemantics& entry) {
    semantic_device(entry);
    const MaterialContext& context = semantic_material_context(parameters);
    // A missing texture is an expected absence (its stage is drawn unbound): nothing to describe.
    const graphics::BaseTexture* texture = context.textures.at(m_channel).get();
    if (texture == nullptr)
        return;
    const float width = static_cast<float>(texture->width());
    const float height = static_cast<float>(texture->height());
    // The register takes red, green, blue, alpha in that order: (width, height, 0.5 / w, 0.5 / h).
    write_shader_constant(constant_index, image::Color4<float>(width, height, 0.5f / width, 0.5f / height),
                          *entry.shader);
}

}  // namespace orv::render_system
