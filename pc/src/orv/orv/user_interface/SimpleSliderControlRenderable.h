#pragma once
#include "orv/user_interface/BaseSliderControlRenderable.h"
#include "orv/user_interface/RectanglePrimitive.h"
#include "orv/user_interface/StretchRectanglePrimitive.h"

namespace orv::user_interface {

// The slider's groove stretched over the control, the thumb placed at the owner's value, and the
// thumb's highlight while hovered. Thumb and highlight are rebuilt in every frame.
class SimpleSliderControlRenderable : public BaseSliderControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    explicit SimpleSliderControlRenderable(render_system::RenderContext& render_context);

    int32_t type_id() const override { return static_type_id(); }
    void render(render_system::RenderParameters& parameters) override;
    // The groove takes the owner's size.
    void on_size_changed() override;
    // The owner's colours into all three materials.
    void on_colour_changed() override;

    StretchRectanglePrimitive m_track;
    RectanglePrimitive m_thumb;
    RectanglePrimitive m_thumb_hover;
};

}  // namespace orv::user_interface
