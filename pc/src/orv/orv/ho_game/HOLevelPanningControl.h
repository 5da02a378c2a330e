#pragma once
#include "orv/mathematics/Vector2.h"
#include "orv/user_interface/BaseControl.h"

#include <boost/function.hpp>

namespace orv::ho_game {

// The invisible view over a scene wider than the screen: a left-button drag that starts on it
// becomes calls of three hooks, and its own rectangle is the part of the scene the player sees.
// It draws nothing. A drag goes on when the cursor leaves the rectangle, because a screen offers
// every child the moves and the button-up, hit or not. Main thread only.
class HOLevelPanningControl : public user_interface::BaseControl {
public:
    using Point = mathematics::Vector2<float>;
    using PointHook = boost::function<void(const Point& point)>;
    using DragHook = boost::function<void(const Point& point, const Point& displacement)>;

    // Named "panning control", hooks empty, not dragging.
    explicit HOLevelPanningControl(user_interface::UserInterfaceContext* context);
    // Clears the hooks first: they are usually bound to the screen that owns this control.
    ~HOLevelPanningControl() override;

    // Left button down on this control starts a drag, moves while dragging report their
    // displacement, left button up ends it. `state` is not used: a press counts only when the
    // press bookkeeping marked this control pressed.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;

    PointHook on_drag_start;
    PointHook on_drag_end;
    DragHook on_drag;  // (cursor point, displacement since the last message of the drag)
    bool dragging = false;
    Point last_point{0, 0};  // cursor point of the drag's last message
};

}  // namespace orv::ho_game
