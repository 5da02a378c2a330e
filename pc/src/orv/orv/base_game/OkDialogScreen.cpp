/*
 * Builds a one-button message from a layer file and ties its ok button to on_ok, which plays the
 * sound, runs the callback and then pops the dialog.
 */
#include "orv/base_game/OkDialogScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/LayeredControls.h"

#include <boost/bind/bind.hpp>

namespace orv::base_game {

OkDialogScreen::OkDialogScreen(user_interface::UserInterfaceContext* context, const std::string& layer_file,
                               float width, float height)
    : BaseScreenControl(context, "Ok Dialog") {
    const std::shared_ptr<LayeredControls> layers = add_dialog_layers(*this, layer_file, width, height);
    wire_dialog_buttons(*layers);
    // The handler holds a bare `this`, so it must not run after the dialog is destroyed.
    set_answer_button(*layers, "ok -b", "ok -n", boost::bind(&OkDialogScreen::on_ok, this));
}

OkDialogScreen::~OkDialogScreen() {
    m_closed_callback.clear();
}

void OkDialogScreen::on_ok() {
    play_answer_sound();
    if (m_closed_callback)
        m_closed_callback();
    // Without a manager there is nothing to pop, and the click ends with the callback.
    if (m_manager)
        m_manager->pop_screen();
}

}  // namespace orv::base_game
