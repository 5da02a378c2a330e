/*
 * Shows a question with three answers and hands the chosen one to its creator. The constructor
 * builds the layers and binds the buttons to the click handlers, which all end in `answer`, as
 * does escape. That one path plays the sound, runs the callback and closes the dialog.
 */
#include "orv/base_game/YesNoCancelDialogScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/LayeredControls.h"
#include "orv/user_interface/Message.h"

#include <boost/bind/bind.hpp>

namespace orv::base_game {

YesNoCancelDialogScreen::YesNoCancelDialogScreen(user_interface::UserInterfaceContext* context,
                                                 const std::string& layer_file, float width, float height)
    : BaseScreenControl(context, "Yes No Cancel Dialog") {
    const std::shared_ptr<LayeredControls> layers = add_dialog_layers(*this, layer_file, width, height);
    wire_dialog_buttons(*layers);
    // The handlers hold a plain `this`, so the buttons must not fire after the dialog is
    // destroyed.
    set_answer_button(*layers, "yes -b", "yes -n", boost::bind(&YesNoCancelDialogScreen::on_yes, this));
    set_answer_button(*layers, "no -b", "no -n", boost::bind(&YesNoCancelDialogScreen::on_no, this));
    set_answer_button(*layers, "cancel -b", "cancel -n",
                      boost::bind(&YesNoCancelDialogScreen::on_cancel, this));
}

YesNoCancelDialogScreen::~YesNoCancelDialogScreen() {
    m_result_callback.clear();
}

void YesNoCancelDialogScreen::on_command(const user_interface::Message& message) {
    if (message.code == user_interface::mt_escape && m_enabled)
        on_cancel();
}

void YesNoCancelDialogScreen::on_yes() {
    answer(1);
}

void YesNoCancelDialogScreen::on_no() {
    answer(0);
}

void YesNoCancelDialogScreen::on_cancel() {
    answer(-1);
}

// The callback runs before the pop, so the dialog is still on the stack while its creator reacts.
// Without a manager nothing is popped.
void YesNoCancelDialogScreen::answer(int answer) {
    play_answer_sound();
    if (m_result_callback)
        m_result_callback(answer);
    if (m_manager)
        m_manager->pop_screen();
}

}  // namespace orv::base_game
