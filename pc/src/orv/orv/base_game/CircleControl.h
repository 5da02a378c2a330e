#pragma once
#include "orv/base_game/AnimatedControl.h"

#include <boost/function.hpp>

#include <memory>

namespace orv::base_game {

// Wraps a control and turns it about a pivot: by dragging around the pivot, or by a fixed step
// per click when `m_click_step` is set (the rings mini-game). The circle control takes the
// child's place, size and name; it is pass-through, so it never hides what lies behind it.
// Clones are plain AnimatedControls.
class CircleControl : public AnimatedControl {
public:
    using Callback = boost::function<void()>;

    // Takes `child` out of its parent and holds it at (0, 0) as the only child. The caller adds
    // the circle control to a parent afterwards.
    CircleControl(std::shared_ptr<BaseControl> child, const Point& pivot);

    // Stores `angle` wrapped into [-pi, pi] and turns the child by it about the pivot (replacing
    // the child's whole local transform). An infinite angle counts as 0.
    void set_angle(float angle);

    // A left press on the child turns by the click step, or starts a turn that follows the
    // cursor's angle about the pivot (measured from the downward axis towards the right) until the
    // left release. Nothing goes on to the button handling.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;

    Callback m_rotated;  // after a click step, and at the end of a turn
    std::shared_ptr<BaseControl> m_child;
    Point m_pivot;       // in the circle control's coordinates
    float m_angle = 0;   // radians
    float m_drag_start_angle = 0;
    float m_drag_start_cursor_angle = 0;
    float m_click_step = 0;  // radians; a magnitude up to 0.001 counts as none
    bool m_rotating = false;

private:
    float cursor_angle(float x, float y) const;
};

}  // namespace orv::base_game
