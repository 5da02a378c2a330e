/*
 * Keeps a label's text together with its font in two forms: a renderable that draws it and a font
 * object that callers measure with. The constructor and set_font() fill both from the same name,
 * size and style. A change to one must be made to the other, or measured widths no longer fit the
 * drawn text.
 */
#include "orv/user_interface/TrueTypeTextControl.h"

#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/user_interface/TrueTypeFontRenderable.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(TrueTypeTextControl)

TrueTypeTextControl::TrueTypeTextControl(UserInterfaceContext* context, std::string name,
                                         const std::string& font_name, int32_t size, uint32_t style_flags)
    : BaseControl(std::move(name), context) {
    set_renderable(std::make_shared<TrueTypeFontRenderable>(render_context_of(context, "text control"),
                                                            font_name, size, style_flags));
    m_font = render_system::get_true_type_font(font_name, size, style_flags);
}

// The copy shares the font object with the original.
TrueTypeTextControl::TrueTypeTextControl(const TrueTypeTextControl& other)
    : BaseControl(other),
      m_text(other.m_text),
      m_font(other.m_font),
      m_text_alignment(other.m_text_alignment) {}

BaseControl::ControlPtr TrueTypeTextControl::on_clone() const {
    return ControlPtr(new TrueTypeTextControl(*this));
}

void TrueTypeTextControl::set_font(const std::string& font_name, int32_t size) {
    // The render context is looked up before anything is replaced, so if that raises, the old
    // renderable and font both stay in place.
    set_renderable(std::make_shared<TrueTypeFontRenderable>(render_context_of(context(), "text control"),
                                                            font_name, size, render_system::font_flag_bold));
    m_font = render_system::get_true_type_font(font_name, size, render_system::font_flag_bold);
}

}  // namespace orv::user_interface
