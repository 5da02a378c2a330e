/*
 * Draws the owning EditControl by reading its text, size and caret index afresh in each render
 * call, so edits need no notification. Colours take the other path: on_colour_changed pushes them
 * into the text and caret materials, where they stay until the next call.
 */
#include "orv/user_interface/EditControlRenderable.h"

#include "orv/render_system/MaterialInstance.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/EditControl.h"
#include "orv/user_interface/SimpleTrueTypeFontPrimitive.h"
#include "orv/user_interface/TextBox.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(EditControlRenderable)

namespace {

// Shared by draw_text and text_position; if the two used different alignments, the caret would
// drift away from the drawn characters.
constexpr uint8_t k_alignment = BaseControl::align_centre_x | BaseControl::align_centre_y;
constexpr int32_t k_font_size = 26;
constexpr uint32_t k_font_style = 1;  // regular

}  // namespace

EditControlRenderable::EditControlRenderable(render_system::RenderContext& render_context,
                                             const std::string& font_name)
    : m_text(std::make_shared<SimpleTrueTypeFontPrimitive>(render_context, font_name, k_font_size, k_font_style)),
      m_caret_image(BasePrimitive::Point{235, 3}, render_context, BasePrimitive::Point{12, 35}) {}

EditControlRenderable::~EditControlRenderable() = default;

void EditControlRenderable::render(render_system::RenderParameters& parameters) {
    auto* edit = dynamic_cast<EditControl*>(owner());
    if (!edit)
        return;
    const BasePrimitive::Point box{edit->width(), edit->height()};
    m_text->draw_text(parameters, edit->text(), box, k_alignment);
    // Without a font there is nothing to measure the caret's place with, so it is left out.
    if (!m_text->m_font)
        return;
    // The caret's top-left sits 6 pixels left of the pen and 32 above the line's bottom.
    const BasePrimitive::Point pen =
        text_position(k_alignment, edit->text(), *m_text->m_font, edit->m_caret.get_index(), box);
    // For a pen at (100, 60) the image's corner goes to (94, 28).
    m_caret_image.set_offset(pen.x - 6.0f, pen.y - 32.0f);
    m_caret_image.render(parameters);
}

void EditControlRenderable::on_colour_changed() {
    const auto* edit = dynamic_cast<const EditControl*>(owner());
    if (!edit)
        return;
    // render does not read m_text_colour, so a new value shows after the next call of this method.
    m_text->m_material->m_context->colour = edit->combined_colour() * edit->m_text_colour;
    m_text->m_material->m_context->texture_factor = edit->combined_additive_colour();
    copy_owner_colours(*m_caret_image.m_material);
}

}  // namespace orv::user_interface
