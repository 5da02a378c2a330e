/*
 * Builds a shaded dialog from a layer file and closes it on a left release: the base class handles
 * the message first, then, if `m_shown` is set, the closed callback runs and the manager pops the
 * screen.
 */
#include "orv/base_game/ClickDialogScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/user_interface/Message.h"

namespace orv::base_game {

ClickDialogScreen::ClickDialogScreen(user_interface::UserInterfaceContext* context,
                                     const std::string& layer_file, float width, float height)
    : BaseScreenControl(context, "Click Dialog"),
      m_controls(add_dialog_layers(*this, layer_file, width, height)) {}

ClickDialogScreen::~ClickDialogScreen() {
    m_controls.reset();
    m_closed_callback.clear();
}

void ClickDialogScreen::on_cursor_message(const user_interface::Message& message, int32_t state) {
    BaseScreenControl::on_cursor_message(message, state);
    if (message.code != user_interface::mt_left_button_up || !m_shown)
        return;
    // Members are read again after this call, so the callback must not destroy the dialog.
    if (m_closed_callback)
        m_closed_callback();
    if (m_manager)
        m_manager->pop_screen();
}

}  // namespace orv::base_game
