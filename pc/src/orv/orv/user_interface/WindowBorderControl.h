#pragma once
#include "orv/mathematics/Vector2.h"
#include "orv/user_interface/BaseControl.h"

#include <cstdint>
#include <memory>

namespace orv::user_interface {

class FrameWindow;
class SimpleImageSetRenderable;

// One of the eight pieces of a window's own frame (four edges, four corners). When the window
// lets it (`m_resizable`), dragging it resizes the window; the pieces on the left and top move
// the window's origin with the cursor.
class WindowBorderControl : public BaseControl {
    ORV_TYPE_ID_DECLARE()

public:
    // Border types: the piece of the frame.
    enum BorderType : int32_t {
        bt_left = 0,
        bt_right = 1,
        bt_top = 2,
        bt_bottom = 3,
        bt_top_right = 4,
        bt_top_left = 5,
        bt_bottom_right = 6,
        bt_bottom_left = 7,
    };

    // Named "window border"; drawn from the atlas piece of its type (types above 7 get no image).
    WindowBorderControl(UserInterfaceContext* context, int32_t border_type, FrameWindow* window);

    int32_t type_id() const override { return static_type_id(); }
    // Left button down while pressed records the grab; a cursor move while pressed resizes.
    void on_cursor_message(const Message& message, int32_t state) override;

    std::shared_ptr<SimpleImageSetRenderable> m_image;
    bool m_resizable = false;                    // set by the window when its frame may resize it
    mathematics::Vector2<int32_t> m_grab_point;  // window client pixels
    struct WindowRect {
        int32_t x = 0, y = 0, width = 0, height = 0;
    } m_window_rect_at_grab;
    int32_t m_border_type;
    FrameWindow* m_window;  // not owned

private:
    void resize_to_cursor();
};

}  // namespace orv::user_interface
