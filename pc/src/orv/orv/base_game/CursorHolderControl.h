#pragma once
#include "orv/user_interface/BaseControl.h"

#include <cstdint>
#include <string>

namespace orv::base_game {

// An invisible, pass-through control that sets the mouse cursor whenever the cursor moves over
// it in `m_trigger_state` (the loading screen's wait cursor, the chapter map's default cursor).
class CursorHolderControl : public user_interface::BaseControl {
public:
    CursorHolderControl(user_interface::UserInterfaceContext* context, std::string name);

    // On a cursor move in `m_trigger_state`: the context's cursor manager takes `m_cursor_name`;
    // with an image cursor shown, the system cursor is hidden and the image control's visibility
    // becomes `m_show_system_cursor`; otherwise the system cursor is shown or hidden by it.
    void on_cursor_message(const user_interface::Message& message, int32_t state) override;

    int32_t m_trigger_state = cs_target;
    std::string m_cursor_name;
    bool m_show_system_cursor = true;
};

}  // namespace orv::base_game
