#pragma once
#include "orv/user_interface/BaseControlRenderable.h"
#include "orv/user_interface/RectanglePrimitive.h"

#include <memory>
#include <string>

namespace orv::render_system {
class RenderContext;
}

namespace orv::user_interface {

class SimpleTrueTypeFontPrimitive;

// Draws an EditControl: its whole text on one line centred in the control, and the caret image
// after the caret's character, in every frame whether focused or not. It keeps no copy of the
// text, so it cannot be cloned (the clone of BaseControlRenderable raises).
class EditControlRenderable : public BaseControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    // The text in `font_name` at 26 pixels, regular; the caret from the atlas.
    EditControlRenderable(render_system::RenderContext& render_context, const std::string& font_name);
    ~EditControlRenderable() override;

    int32_t type_id() const override { return static_type_id(); }
    // Nothing unless the owner is an EditControl.
    void render(render_system::RenderParameters& parameters) override;
    render_system::RenderPassId render_pass_id() const override { return render_system::ui; }
    // The text takes the owner's colour times its text colour; the caret the owner's colour.
    void on_colour_changed() override;

    std::shared_ptr<SimpleTrueTypeFontPrimitive> m_text;
    RectanglePrimitive m_caret_image;
};

}  // namespace orv::user_interface
