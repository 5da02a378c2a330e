/*
 * Draws a check box from ready-made pictures in layers: the box, then the mark over it, then one
 * highlight on top. The owner is looked up again on each draw, so a change of state or hover needs
 * no rebuild.
 */
#include "orv/user_interface/SimpleCheckBoxRenderable.h"

#include "orv/user_interface/BaseCheckboxControl.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(SimpleCheckBoxRenderable)

namespace {

RectanglePrimitive::Point point(float x, float y) {
    return {x, y};
}

}  // namespace

SimpleCheckBoxRenderable::SimpleCheckBoxRenderable(render_system::RenderContext& render_context)
    : m_mark(point(190, 57), render_context, point(32, 32)),
      m_mark_hover(point(183, 167), render_context, point(46, 46)),
      m_box(point(181, 0), render_context, point(50, 50)),
      m_box_hover(point(181, 117), render_context, point(50, 50)) {
    // The offsets give the mark and its highlight one centre: 11 + 32 / 2 = 4 + 46 / 2 = 27
    // across, 10 + 16 = 3 + 23 = 26 down.
    m_mark.set_offset(11, 10);
    m_mark_hover.set_offset(4, 3);
}

void SimpleCheckBoxRenderable::render(render_system::RenderParameters& parameters) {
    m_box.render(parameters);
    // Null without an owner or with one of another type; then no mark is drawn.
    const auto* box = dynamic_cast<const BaseCheckboxControl*>(owner());
    RectanglePrimitive* hover = &m_box_hover;
    if (box && !box->m_state) {
        m_mark.render(parameters);
        hover = &m_mark_hover;
    }
    if (owner() && owner()->hovered())
        hover->render(parameters);
}

void SimpleCheckBoxRenderable::on_colour_changed() {
    for (RectanglePrimitive* primitive : {&m_mark, &m_mark_hover, &m_box, &m_box_hover})
        copy_owner_colours(*primitive->m_material);
}

}  // namespace orv::user_interface
