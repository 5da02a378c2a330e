#pragma once
#include "orv/mathematics/Vector2.h"
#include "orv/user_interface/BaseControl.h"

#include <memory>

namespace orv::user_interface {

class FrameWindow;
class SimpleImageSetRenderable;

// The caption strip of a window's own frame: dragging it moves the window, keeping the grabbed
// point under the cursor.
class WindowHeaderControl : public BaseControl {
    ORV_TYPE_ID_DECLARE()

public:
    // Named "header".
    WindowHeaderControl(UserInterfaceContext* context, FrameWindow* window);

    int32_t type_id() const override { return static_type_id(); }
    void on_cursor_message(const Message& message, int32_t state) override;

    std::shared_ptr<SimpleImageSetRenderable> m_image;
    mathematics::Vector2<int32_t> m_grab_point;               // window client pixels
    mathematics::Vector2<int32_t> m_window_position_at_grab;  // recorded, not read
    FrameWindow* m_window;                                    // not owned
};

// The grab point of a frame control: the message point (control space) plus the translation of
// the control's world transform, cut toward zero.
mathematics::Vector2<int32_t> frame_grab_point(const BaseControl& control, const Message& message);

}  // namespace orv::user_interface
