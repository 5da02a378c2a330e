#pragma once
#include "orv/mathematics/Vector2.h"

#include <boost/function.hpp>

namespace orv::user_interface {
class BaseControl;
}

namespace orv::base_game {

// Moves a control from where it stands to a target position over a duration, slow at both ends,
// then calls a callback. The owner (a mini-game screen) keeps it and calls `update` from its own
// frame update.
class MoveControlModifier {
public:
    using Callback = boost::function<void()>;
    using Point = mathematics::Vector2<float>;

    // Starts from the control's current translation. `on_finished` may be empty.
    MoveControlModifier(user_interface::BaseControl* control, Point target, float duration, Callback on_finished);

    // Positions are truncated to whole pixels. The step that passes the duration finishes the
    // move: `on_finished` runs first, then the control is set on the target once more. A duration
    // of zero or less finishes on the first update.
    void update(float dt);

    bool m_active = true;
    float m_duration = 0;  // seconds
    float m_elapsed = 0;   // seconds
    Point m_start;
    Point m_target;
    user_interface::BaseControl* m_control;  // not owned
    Callback m_on_finished;
};

}  // namespace orv::base_game
