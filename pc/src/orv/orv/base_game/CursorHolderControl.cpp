/*
 * Passes a cursor name and a visibility flag to the context's cursor manager on a cursor move in
 * the trigger state; other messages, and a control without a context, change nothing.
 */
#include "orv/base_game/CursorHolderControl.h"

#include "orv/user_interface/CursorManager.h"
#include "orv/user_interface/Message.h"
#include "orv/user_interface/UserInterfaceContext.h"

#include "platform/cursors/Cursors.h"

namespace orv::base_game {

CursorHolderControl::CursorHolderControl(user_interface::UserInterfaceContext* context, std::string name)
    : BaseControl(std::move(name), context) {
    m_pass_through = true;
}

void CursorHolderControl::on_cursor_message(const user_interface::Message& message, int32_t state) {
    if (message.code != user_interface::mt_cursor_move || state != m_trigger_state || !context())
        return;
    user_interface::CursorManager& cursors = *context()->cursor_manager();
    cursors.set_cursor(m_cursor_name);
    // With an image cursor the system one is hidden whatever the flag says, so the two are not
    // drawn together; the flag then decides about the image alone.
    if (const std::shared_ptr<BaseControl>& image = cursors.image_cursor()) {
        platform::cursors::show_cursor(false);
        image->m_visible = m_show_system_cursor;
    } else {
        platform::cursors::show_cursor(m_show_system_cursor);
    }
}

}  // namespace orv::base_game
