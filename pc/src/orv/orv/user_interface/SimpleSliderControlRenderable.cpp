/*
 * Draws a slider in layers: the groove, the thumb and, while hovered, the highlight. The groove is
 * rebuilt only when the owner's size changes, whereas the other two are placed from the owner's
 * value on each draw.
 */
#include "orv/user_interface/SimpleSliderControlRenderable.h"

#include "orv/user_interface/BaseSliderControl.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(SimpleSliderControlRenderable)

namespace {

using Point = BasePrimitive::Point;

}  // namespace

// The groove's two side borders of 13 leave 27 - 26 = 1 atlas column to stretch along the slider.
SimpleSliderControlRenderable::SimpleSliderControlRenderable(render_system::RenderContext& render_context)
    : m_track(Point{13, 12}, render_context, Point{186, 90}, Point{27, 24}, Point{0, 0}),
      m_thumb(Point{190, 57}, render_context, Point{32, 32}),
      m_thumb_hover(Point{183, 167}, render_context, Point{46, 46}) {
    m_track.set_offset(0, 0);  // builds the groove at its empty size until the owner sizes it
}

void SimpleSliderControlRenderable::on_size_changed() {
    if (!owner())
        return;
    // The size is what remains of the owner past the groove's offset, so the right and bottom
    // edges still meet the owner's.
    m_track.m_size = {owner()->width() - m_track.m_offset.x, owner()->height() - m_track.m_offset.y};
    m_track.build();
}

void SimpleSliderControlRenderable::render(render_system::RenderParameters& parameters) {
    m_track.render(parameters);
    if (!owner())
        return;
    const auto* slider = dynamic_cast<const BaseSliderControl*>(owner());
    // An owner that is not a slider gets its thumb at the left end.
    const float value = slider ? slider->value() : 0.0f;
    // At width 225 and value 0.5 the travel is 200 * 0.5 = 100: the thumb starts at 99 and the
    // highlight at 92, both centred on 115.
    const float travel = (owner()->width() - 25.0f) * value;
    m_thumb.set_offset(travel - 1.0f, -2.0f);
    m_thumb.render(parameters);
    if (owner()->hovered()) {
        m_thumb_hover.set_offset(travel - 8.0f, -9.0f);
        m_thumb_hover.render(parameters);
    }
}

void SimpleSliderControlRenderable::on_colour_changed() {
    copy_owner_colours(*m_track.m_material);
    copy_owner_colours(*m_thumb.m_material);
    copy_owner_colours(*m_thumb_hover.m_material);
}

}  // namespace orv::user_interface
