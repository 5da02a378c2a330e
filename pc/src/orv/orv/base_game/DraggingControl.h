#pragma once
#include "orv/base_game/AnimatedControl.h"

#include <boost/function.hpp>

#include <cstdint>
#include <string>

namespace orv::base_game {

// A container the player drags with the left button by one of its children (a press on the
// container itself does not drag). It follows the cursor in its parent's space, so it stays under
// the cursor also when the parent is scaled or rotated. Clones are plain AnimatedControls.
class DraggingControl : public AnimatedControl {
public:
    using Callback = boost::function<void()>;

    // Callbacks empty, not dragging, draggable.
    DraggingControl(user_interface::UserInterfaceContext* context, std::string name);

    // Starts a drag on a left press that a child took, moves on cursor moves, ends on the left
    // release wherever it happens; then the button handling. While not draggable, a running drag
    // ends with `m_drag_ended` only and the message goes no further.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;

    // Hooks after the matching callback; empty here.
    virtual void on_drag_start();
    virtual void on_drag_end();
    virtual void on_drag_move();

    Callback m_drag_started;
    Callback m_drag_ended;
    Callback m_dragged;  // after every move
    bool m_dragging = false;
    bool m_draggable = true;
    int32_t m_last_x = 0;  // the cursor in root coordinates at the last drag step
    int32_t m_last_y = 0;
};

}  // namespace orv::base_game
