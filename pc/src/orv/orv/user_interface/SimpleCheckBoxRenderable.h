#pragma once
#include "orv/user_interface/BaseCheckBoxControlRenderable.h"
#include "orv/user_interface/RectanglePrimitive.h"

namespace orv::user_interface {

// Four atlas pictures, 1:1: the box, the box highlight, the mark and the mark highlight. Draws
// the box; with the owner's state false the mark too; and, while the owner is hovered, the
// highlight of what shows (the mark's when marked, else the box's).
class SimpleCheckBoxRenderable : public BaseCheckBoxControlRenderable {
    ORV_TYPE_ID_DECLARE()

public:
    explicit SimpleCheckBoxRenderable(render_system::RenderContext& render_context);

    int32_t type_id() const override { return static_type_id(); }
    void render(render_system::RenderParameters& parameters) override;
    // The owner's colours into all four materials.
    void on_colour_changed() override;

    RectanglePrimitive m_mark;
    RectanglePrimitive m_mark_hover;
    RectanglePrimitive m_box;
    RectanglePrimitive m_box_hover;
};

}  // namespace orv::user_interface
