/*
 * Draws the text of the control that owns it through a font primitive. Text, box size and
 * alignment are read from the owner at each render, so changing them needs no call here. Colours
 * work the other way: they are copied into the primitive's material when on_colour_changed() runs.
 */
#include "orv/user_interface/TrueTypeFontRenderable.h"

#include "orv/render_system/MaterialInstance.h"
#include "orv/user_interface/SimpleTrueTypeFontPrimitive.h"
#include "orv/user_interface/TrueTypeTextControl.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(TrueTypeFontRenderable)

TrueTypeFontRenderable::TrueTypeFontRenderable(render_system::RenderContext& render_context,
                                               const std::string& font_name, int32_t size,
                                               uint32_t style_flags)
    : m_primitive(
          std::make_shared<SimpleTrueTypeFontPrimitive>(render_context, font_name, size, style_flags)) {}

TrueTypeFontRenderable::TrueTypeFontRenderable(std::shared_ptr<SimpleTrueTypeFontPrimitive> primitive)
    : m_primitive(std::move(primitive)) {}

// The primitive is cloned, not shared, because on_colour_changed() writes into its material; with
// a shared one, recolouring one control would recolour the other's text.
std::shared_ptr<render_system::BaseRenderable> TrueTypeFontRenderable::on_clone() {
    return std::make_shared<TrueTypeFontRenderable>(m_primitive->clone());
}

void TrueTypeFontRenderable::render(render_system::RenderParameters& parameters) {
    const auto* control = dynamic_cast<const TrueTypeTextControl*>(owner());
    // The cast also gives null when there is no owner, so a detached renderable draws nothing.
    if (!control)
        return;
    m_primitive->draw_text(parameters, control->m_text, {control->width(), control->height()},
                           control->m_text_alignment);
}

render_system::RenderPassId TrueTypeFontRenderable::render_pass_id() const {
    return render_system::material_render_pass_id(m_primitive ? m_primitive->m_material.get() : nullptr);
}

void TrueTypeFontRenderable::on_colour_changed() {
    copy_owner_colours(*m_primitive->m_material);
}

}  // namespace orv::user_interface
