/*
 * Turns cursor messages into a drag of the whole control. Each message's point is first brought
 * into root coordinates, then start, end and move are checked in that order against `m_dragging`,
 * with the last point carried from one message to the next.
 */
#include "orv/base_game/DraggingControl.h"

#include "orv/user_interface/Message.h"

namespace orv::base_game {

using user_interface::Message;

DraggingControl::DraggingControl(user_interface::UserInterfaceContext* context, std::string name)
    : AnimatedControl(context, std::move(name)) {}

void DraggingControl::on_drag_start() {}
void DraggingControl::on_drag_end() {}
void DraggingControl::on_drag_move() {}

void DraggingControl::on_cursor_message(const Message& message, int32_t state) {
    if (!m_draggable) {
        if (m_dragging) {
            // The flag is cleared only after the callback, so a handler still sees `m_dragging`
            // set.
            if (m_drag_ended)
                m_drag_ended();
            m_dragging = false;
        }
        return;
    }
    const Matrix::Row root = Matrix::transform(
        {static_cast<float>(message.x), static_cast<float>(message.y), 0.0f, 1.0f}, world_transform());
    const auto cx = static_cast<int32_t>(root.x);
    const auto cy = static_cast<int32_t>(root.y);

    if (message.code == user_interface::mt_left_button_down && state == cs_descendant_target) {
        if (m_drag_started)
            m_drag_started();
        on_drag_start();
        m_dragging = true;
        m_last_x = cx;
        m_last_y = cy;
    }
    if (m_dragging && message.code == user_interface::mt_left_button_up) {
        if (m_drag_ended)
            m_drag_ended();
        on_drag_end();
        m_dragging = false;
    }
    if (message.code == user_interface::mt_cursor_move && m_dragging) {
        // Both points go through the same inverse, so the parent's offset cancels out and only the
        // movement counts: under a parent scaled by 2, a cursor step of 10 in root coordinates
        // moves the control by 5.
        const Matrix to_parent = parent() ? Matrix::inverse(parent()->world_transform()) : Matrix::identity();
        const Matrix::Row a =
            Matrix::transform({static_cast<float>(cx), static_cast<float>(cy), 0.0f, 1.0f}, to_parent);
        const Matrix::Row b = Matrix::transform(
            {static_cast<float>(m_last_x), static_cast<float>(m_last_y), 0.0f, 1.0f}, to_parent);
        set_position(local_transform().e41 + (a.x - b.x), local_transform().e42 + (a.y - b.y));
        // This callback still sees the previous cursor point in `m_last_x` and `m_last_y`; the
        // `on_drag_move` hook sees the new one.
        if (m_dragged)
            m_dragged();
        m_last_x = cx;
        m_last_y = cy;
        on_drag_move();
    }
    BaseButtonControl::on_cursor_message(message, state);
}

}  // namespace orv::base_game
