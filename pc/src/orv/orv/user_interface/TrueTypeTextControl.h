#pragma once
#include "orv/user_interface/BaseControl.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orv::render_system {
class TrueTypeFont;
}

namespace orv::user_interface {

// A label: one wide text in one TrueType font, size and style, aligned inside the control's box.
// Users write `m_text` and `m_text_alignment` directly; the next frame shows them.
class TrueTypeTextControl : public BaseControl {
    ORV_TYPE_ID_DECLARE()

public:
    // The font from the fonts manager (FontStyleFlags), drawn by a TrueTypeFontRenderable.
    TrueTypeTextControl(UserInterfaceContext* context, std::string name, const std::string& font_name,
                        int32_t size, uint32_t style_flags);

    int32_t type_id() const override { return static_type_id(); }
    // A text control with the same text, font and alignment.
    ControlPtr on_clone() const override;

    // Replaces the font, always in the bold style.
    void set_font(const std::string& font_name, int32_t size);

    std::wstring m_text;
    std::shared_ptr<render_system::TrueTypeFont> m_font;  // for users that measure the text
    uint8_t m_text_alignment = align_left | align_top;

protected:
    TrueTypeTextControl(const TrueTypeTextControl& other);
};

}  // namespace orv::user_interface
