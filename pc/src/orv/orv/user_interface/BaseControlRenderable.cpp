/*
 * Supplies what a control's renderable falls back on: event hooks that do nothing, an `on_clone`
 * that raises, and helpers that pass the owner's colours to a material and copy a renderable for a
 * cloned control.
 */
#include "orv/user_interface/BaseControlRenderable.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/render_system/MaterialInstance.h"
#include "orv/user_interface/BaseControl.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(BaseControlRenderable)

std::shared_ptr<render_system::BaseRenderable> BaseControlRenderable::on_clone() {
    throw_unreachable("BaseControlRenderable", 75, "BaseControlRenderable::on_clone");
}

void BaseControlRenderable::on_attach() {}
void BaseControlRenderable::on_detach() {}
void BaseControlRenderable::on_size_changed() {}
void BaseControlRenderable::on_colour_changed() {}
void BaseControlRenderable::on_cursor_enter() {}
void BaseControlRenderable::on_cursor_leave() {}
void BaseControlRenderable::on_press() {}
void BaseControlRenderable::on_release() {}

void BaseControlRenderable::copy_owner_colours(render_system::MaterialInstance& material) const {
    if (!m_owner)
        return;
    // Combined values already include the ancestors' colours, so a tint set on a parent reaches
    // this material too.
    material.m_context->colour = m_owner->combined_colour();
    material.m_context->texture_factor = m_owner->combined_additive_colour();
}

std::shared_ptr<BaseControlRenderable> clone_control_renderable(BaseControlRenderable* renderable) {
    if (!renderable)
        return nullptr;
    // `on_clone` returns the render system's base type, hence the cast; a class that keeps the
    // default `on_clone` raises here.
    auto copy = std::dynamic_pointer_cast<BaseControlRenderable>(renderable->on_clone());
    if (!copy)
        ORV_UNREACHABLE("BaseControlRenderable::on_clone gave no control renderable");
    return copy;
}

}  // namespace orv::user_interface
