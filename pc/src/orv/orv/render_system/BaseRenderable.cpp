/*
 * Finds a material's pass id by following the instance to its first effect and that effect's first
 * pass.
 */
#include "orv/render_system/BaseRenderable.h"

#include "orv/render_system/Material.h"
#include "orv/render_system/MaterialInstance.h"

namespace orv::render_system {

void BaseRenderable::reserved_slot_3(int32_t) {}

RenderPassId material_render_pass_id(const MaterialInstance* material) {
    if (!material || !material->m_material || material->m_material->m_effects.empty())
        return undef;
    const std::shared_ptr<Effect>& effect = material->m_material->m_effects.begin()->second;
    // The effect entry may hold an empty pointer, so it is tested before its passes.
    if (!effect || effect->m_passes.empty())
        return undef;
    return effect->m_passes.front().m_id;
}

}  // namespace orv::render_system
