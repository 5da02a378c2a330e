/*
 * Drags a frame window by its caption strip. A left press stores where in the window it was
 * grabbed, and each later cursor move while pressed puts the window's origin at the raw cursor
 * minus that point, then calls the window's `move`.
 */
#include "orv/user_interface/WindowHeaderControl.h"

#include "orv/user_interface/FrameWindow.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/SimpleImageSetRenderable.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/user_interface/UserInterfaceMaterial.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(WindowHeaderControl)

mathematics::Vector2<int32_t> frame_grab_point(const BaseControl& control, const Message& message) {
    const BaseControl::Matrix& world = control.world_transform();
    return {static_cast<int32_t>(static_cast<float>(message.x) + world.e41),
            static_cast<int32_t>(static_cast<float>(message.y) + world.e42)};
}

WindowHeaderControl::WindowHeaderControl(UserInterfaceContext* context, FrameWindow* window)
    : BaseControl("header", context), m_window(window) {
    m_image = std::make_shared<SimpleImageSetRenderable>(SimpleImageSetRenderable::Point{145, 8},
                                                         render_context_of(context, "window header"),
                                                         SimpleImageSetRenderable::Point{8, 8}, 2);
    set_renderable(m_image);
}

void WindowHeaderControl::on_cursor_message(const Message& message, int32_t) {
    // Messages are ignored unless this control is pressed, so a cursor merely passing over the
    // strip moves nothing.
    if (!pressed() || !m_window)
        return;
    if (message.code == mt_left_button_down) {
        m_grab_point = frame_grab_point(*this, message);
        m_window_position_at_grab = {m_window->x, m_window->y};
    } else if (message.code == mt_cursor_move) {
        // A message point is relative to this control, which moves along with the window, so the
        // raw cursor is used. With a grab at (100, 12), a cursor at (500, 300) puts the origin at
        // (400, 288).
        const auto& cursor = context()->m_raw_cursor_position;
        m_window->x = static_cast<int32_t>(cursor.x - static_cast<float>(m_grab_point.x));
        m_window->y = static_cast<int32_t>(cursor.y - static_cast<float>(m_grab_point.y));
        m_window->move();
    }
}

}  // namespace orv::user_interface
