/*
 * Shows one edge or corner of a window frame and resizes the window while it is dragged. The
 * border type picks a row of a table that holds the image, the cursor shape and the window sides
 * that move. A left button press records the grab point and the window's rectangle; each later
 * cursor move works out a new rectangle from these and applies it to the window.
 */
#include "orv/user_interface/WindowBorderControl.h"

#include "orv/low_level_logic/Exception.h"
#include "orv/user_interface/FrameWindow.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/SimpleImageSetRenderable.h"
#include "orv/user_interface/UserInterfaceContext.h"
#include "orv/user_interface/UserInterfaceMaterial.h"
#include "orv/user_interface/WindowHeaderControl.h"

#include "platform/cursors/Cursors.h"

namespace orv::user_interface {

ORV_TYPE_ID_DEFINE(WindowBorderControl)

namespace {

namespace cursors = platform::cursors;

// `frame_width` and `frame_height` are the size of the piece's image. The four flags tell which
// window sides follow the cursor; a corner sets two of them.
struct BorderPiece {
    float atlas_x, atlas_y, frame_width, frame_height;
    cursors::SystemCursor cursor;
    bool left, right, top, bottom;
};

// By border type.
constexpr BorderPiece k_pieces[8] = {
    {129, 8, 8, 63, cursors::idc_size_we, true, false, false, false},
    {161, 8, 8, 63, cursors::idc_size_we, false, true, false, false},
    {145, 0, 8, 8, cursors::idc_size_ns, false, false, true, false},
    {145, 71, 8, 8, cursors::idc_size_ns, false, false, false, true},
    {161, 0, 8, 8, cursors::idc_size_nesw, false, true, true, false},
    {129, 0, 8, 8, cursors::idc_size_nwse, true, false, true, false},
    {161, 71, 8, 8, cursors::idc_size_nwse, false, true, false, true},
    {129, 71, 8, 8, cursors::idc_size_nesw, true, false, false, true},
};

// A window is never resized to this or less on either axis.
constexpr int32_t k_minimum_side = 50;

// Guards the index into `k_pieces`, so the range has to change together with the table.
bool known_type(int32_t border_type) {
    return border_type >= 0 && border_type <= 7;
}

}  // namespace

WindowBorderControl::WindowBorderControl(UserInterfaceContext* context, int32_t border_type,
                                         FrameWindow* window)
    : BaseControl("window border", context), m_border_type(border_type), m_window(window) {
    // An unknown type still builds a control, but one without an image; trying to resize with it
    // raises in resize_to_cursor().
    if (known_type(border_type)) {
        const BorderPiece& piece = k_pieces[border_type];
        m_image = std::make_shared<SimpleImageSetRenderable>(
            SimpleImageSetRenderable::Point{piece.atlas_x, piece.atlas_y},
            render_context_of(context, "window border"),
            SimpleImageSetRenderable::Point{piece.frame_width, piece.frame_height}, 2);
        set_renderable(m_image);
    }
}

void WindowBorderControl::on_cursor_message(const Message& message, int32_t) {
    if (!m_resizable || !pressed() || !m_window)
        return;
    if (message.code == mt_left_button_down) {
        m_grab_point = frame_grab_point(*this, message);
        // Every move is computed from this rectangle and not from the previous move, so rounding
        // does not add up during a drag.
        m_window_rect_at_grab = {m_window->x, m_window->y, m_window->width, m_window->height};
    } else if (message.code == mt_cursor_move) {
        resize_to_cursor();
    }
}

void WindowBorderControl::resize_to_cursor() {
    if (!known_type(m_border_type))
        throw_unreachable("WindowBorderControl", 149, "wrong border type");
    const BorderPiece& piece = k_pieces[m_border_type];
    // Set before the size check, so the resize shape stays even when the move is refused.
    cursors::set_cursor(cursors::load_cursor(piece.cursor));

    const WindowRect& at_grab = m_window_rect_at_grab;
    const auto& cursor = context()->m_raw_cursor_position;
    // For a left piece with the window at x = 100, width 300, grab point 4 and the cursor at 84,
    // dx is 84 - 4 - 100 = -20. That gives x = 80 and width 320, so the right side stays at 400.
    const int32_t dx = static_cast<int32_t>(cursor.x - static_cast<float>(m_grab_point.x)) - at_grab.x;
    const int32_t dy = static_cast<int32_t>(cursor.y - static_cast<float>(m_grab_point.y)) - at_grab.y;
    // Starts from the present rectangle, so an axis this piece does not drive keeps its values.
    WindowRect next{m_window->x, m_window->y, m_window->width, m_window->height};
    if (piece.left) {
        next.x = at_grab.x + dx;
        next.width = at_grab.width - dx;
    }
    if (piece.right)
        next.width = at_grab.width + dx;
    if (piece.top) {
        next.y = at_grab.y + dy;
        next.height = at_grab.height - dy;
    }
    if (piece.bottom)
        next.height = at_grab.height + dy;
    // Only the driven axes are tested, and one that is too small refuses the whole step: a corner
    // drag to width 50 leaves the height alone as well, while 51 passes.
    if (((piece.left || piece.right) && next.width <= k_minimum_side) ||
        ((piece.top || piece.bottom) && next.height <= k_minimum_side))
        return;

    // Right and bottom pieces leave the position unchanged, so for them move() is skipped and only
    // the size and layout are updated.
    if (next.x != m_window->x || next.y != m_window->y) {
        m_window->x = next.x;
        m_window->y = next.y;
        m_window->move();
    }
    m_window->width = next.width;
    m_window->height = next.height;
    m_window->move_and_layout();
}

}  // namespace orv::user_interface
