#pragma once
#include "orv/user_interface/BaseControlRenderable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orv::render_system {
class RenderContext;
}

namespace orv::user_interface {

class SimpleTrueTypeFontPrimitive;

// Draws its TrueTypeTextControl's text inside the control's box by the control's text alignment.
class TrueTypeFontRenderable : public BaseControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    TrueTypeFontRenderable(render_system::RenderContext& render_context, const std::string& font_name,
                           int32_t size, uint32_t style_flags);
    explicit TrueTypeFontRenderable(std::shared_ptr<SimpleTrueTypeFontPrimitive> primitive);

    int32_t type_id() const override { return static_type_id(); }
    // The same font with its own material instance.
    std::shared_ptr<render_system::BaseRenderable> on_clone() override;
    // Nothing unless the owner is a TrueTypeTextControl.
    void render(render_system::RenderParameters& parameters) override;
    // The pass id of the text material.
    render_system::RenderPassId render_pass_id() const override;
    void on_colour_changed() override;

    std::shared_ptr<SimpleTrueTypeFontPrimitive> m_primitive;
};

}  // namespace orv::user_interface
