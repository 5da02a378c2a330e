/*
 * Wraps a control so that it can be turned about a pivot by clicks or by dragging. The wrapper
 * takes over the child's position and size, leaving the child's own transform free for the
 * rotation that `set_angle` writes. Cursor messages either add a fixed step or start a drag that
 * follows the cursor until the button is released.
 */
#include "orv/base_game/CircleControl.h"

#include "orv/user_interface/Message.h"

#include <cmath>

namespace orv::base_game {

using user_interface::Message;

namespace {

constexpr float k_pi = 3.1415927f;
constexpr float k_two_pi = 6.2831855f;

}  // namespace

CircleControl::CircleControl(std::shared_ptr<BaseControl> child, const Point& pivot)
    : AnimatedControl(child->context(), child->m_name), m_child(std::move(child)), m_pivot(pivot) {
    m_pass_through = true;
    // The position must be read before the child is moved to 0, 0 below.
    set_position(m_child->local_transform().e41, m_child->local_transform().e42);
    m_width = m_child->width();
    m_height = m_child->height();
    notify_size_changed();
    m_child->remove_from_parent();
    m_child->set_position(0, 0);
    add_child(m_child);
}

void CircleControl::set_angle(float angle) {
    // An angle from saved state may be damaged: an infinite one, or one so large that taking 2 pi
    // off no longer changes it, would keep the wrapping loops below from ending.
    if (!std::isfinite(angle))
        angle = 0;
    else if (std::fabs(angle) > 1024 * k_two_pi)
        angle = std::remainder(angle, k_two_pi);
    m_angle = angle;
    // Brings the angle into -pi to pi: 4.0 becomes about -2.283.
    while (m_angle > k_pi)
        m_angle -= k_two_pi;
    while (m_angle < -k_pi)
        m_angle += k_two_pi;
    const float c = std::cos(m_angle);
    const float s = std::sin(m_angle);
    const Matrix to_pivot{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -m_pivot.x, -m_pivot.y, 0, 1};
    const Matrix rotation{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const Matrix back{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, m_pivot.x, m_pivot.y, 0, 1};
    // Translation sits in the last row, so the product applies from left to right: pivot to the
    // origin, turn, then back.
    m_child->set_transform(to_pivot * rotation * back);
}

float CircleControl::cursor_angle(float x, float y) const {
    // Swapped arguments measure from the y axis towards x, opposite to the sense of `set_angle`,
    // hence the subtraction while dragging.
    return std::atan2(x - m_pivot.x, y - m_pivot.y);
}

void CircleControl::on_cursor_message(const Message& message, int32_t state) {
    const auto x = static_cast<float>(message.x);
    const auto y = static_cast<float>(message.y);
    if (message.code == user_interface::mt_left_button_down && state == cs_descendant_target) {
        // A click step above 0.001 in size turns at once and rules out dragging.
        if (std::fabs(m_click_step) > 0.001f) {
            set_angle(m_angle + m_click_step);
            if (m_rotated)
                m_rotated();
        } else {
            m_rotating = true;
            m_drag_start_cursor_angle = cursor_angle(x, y);
            m_drag_start_angle = m_angle;
        }
    }
    if (m_rotating && message.code == user_interface::mt_left_button_up) {
        if (m_rotated)
            m_rotated();
        m_rotating = false;
    }
    // Worked out from the drag's start, so no error accumulates. Around a pivot at 0, 0, moving
    // from (10, 0) to (0, 10) takes the cursor angle from pi/2 to 0 and adds pi/2.
    if (message.code == user_interface::mt_cursor_move && m_rotating)
        set_angle(m_drag_start_angle + m_drag_start_cursor_angle - cursor_angle(x, y));
}

}  // namespace orv::base_game
