/*
 * Couples a shared material with a context of its own, so recolouring one instance leaves its
 * copies unchanged. Drawing lends that context and the geometry to the parameters, which every
 * pass then reads.
 */
#include "orv/render_system/MaterialInstance.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/EffectPass.h"
#include "orv/render_system/RenderParameters.h"

namespace orv::render_system {

MaterialInstance::MaterialInstance(const MaterialInstance& other)
    : m_material(other.m_material), m_context(std::make_shared<MaterialContext>(*other.m_context)) {}

MaterialInstance& MaterialInstance::operator=(const MaterialInstance& other) {
    if (this != &other) {
        m_material = other.m_material;
        // Installs a new context object instead of overwriting the old one, so parameters that
        // still hold the old pointer keep their values.
        m_context = std::make_shared<MaterialContext>(*other.m_context);
    }
    return *this;
}

void MaterialInstance::render(RenderParameters& parameters, graphics::BasePrimitive& primitive) {
    if (!m_material)
        ORV_UNREACHABLE("MaterialInstance::render without a material");
    // Must come before begin() is dereferenced below, which is undefined on an empty container.
    m_material->check_effects();
    parameters.material_context = m_context;
    parameters.primitive = &primitive;
    const Effect& effect = *m_material->m_effects.begin()->second;
    for (const EffectPass& pass : effect.m_passes)
        EffectPass::apply(parameters, pass);
}

std::shared_ptr<MaterialInstance> MaterialInstance::clone() const {
    return std::make_shared<MaterialInstance>(*this);
}

}  // namespace orv::render_system
