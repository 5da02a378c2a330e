#pragma once
#include <cstdint>

namespace orv::user_interface {

// The codes of user-interface messages. 0-7 are cursor messages (4, 5 and 7 are never posted),
// 8 a typed character, 9-22 commands.
enum MessageType : int32_t {
    mt_left_button_down = 0,
    mt_left_button_up = 1,
    mt_right_button_down = 2,
    mt_right_button_up = 3,
    mt_cursor_move = 6,
    mt_symbol = 8,
    mt_backspace = 9,
    mt_delete = 10,
    mt_left = 11,
    mt_right = 12,
    mt_up = 13,
    mt_down = 14,
    mt_home = 15,
    mt_end = 16,
    mt_tab = 17,
    mt_back_tab = 18,
    mt_activate = 19,
    mt_deactivate = 20,
    mt_escape = 21,
    mt_enter = 22,
};

// One record for every class of message, passed by reference and delivered at once.
struct Message {
    int32_t code = 0;  // a MessageType
    // Cursor messages: at the root in window client pixels, below it in the receiver's own space.
    int32_t x = 0;
    int32_t y = 0;
    uint16_t character = 0;  // mt_symbol only: one UTF-16 code unit
};

}  // namespace orv::user_interface
