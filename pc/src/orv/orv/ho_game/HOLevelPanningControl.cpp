/*
 * Turns left-button presses, moves and releases into drag hooks. The dragging flag links the
 * messages: a press sets it, moves report only while it is set, and a release clears it.
 */
#include "orv/ho_game/HOLevelPanningControl.h"

#include "orv/user_interface/Message.h"

namespace orv::ho_game {

HOLevelPanningControl::HOLevelPanningControl(user_interface::UserInterfaceContext* context)
    : BaseControl("panning control", context) {}

HOLevelPanningControl::~HOLevelPanningControl() {
    on_drag_start.clear();
    on_drag_end.clear();
    on_drag.clear();
}

void HOLevelPanningControl::on_cursor_message(const user_interface::Message& message, int32_t) {
    const Point point{static_cast<float>(message.x), static_cast<float>(message.y)};
    switch (message.code) {
    case user_interface::mt_left_button_down:
        if (!dragging && pressed()) {
            last_point = point;
            dragging = true;
            if (on_drag_start)
                on_drag_start(point);
        }
        break;
    case user_interface::mt_left_button_up:
        if (dragging) {
            dragging = false;
            if (on_drag_end)
                on_drag_end(point);
        }
        break;
    case user_interface::mt_cursor_move:
        if (dragging && on_drag) {
            const Point displacement{point.x - last_point.x, point.y - last_point.y};
            // Moved on before the hook runs, so each displacement is a step and not the distance
            // from the start: x going 100, 110, 125 reports 10, then 15.
            last_point = point;
            on_drag(point, displacement);
        }
        break;
    default:
        break;
    }
}

}  // namespace orv::ho_game
