/*
 * Shows a question with two answers and reports the chosen one both to a derived class and to its
 * creator. The constructor binds the buttons to the click handlers, and both handlers go through
 * `answer`, which also closes the dialog.
 */
#include "orv/base_game/YesNoDialogScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/DialogButtons.h"
#include "orv/base_game/LayeredControls.h"

#include <boost/bind/bind.hpp>

namespace orv::base_game {

YesNoDialogScreen::YesNoDialogScreen(user_interface::UserInterfaceContext* context,
                                     const std::string& layer_file, float width, float height)
    : BaseScreenControl(context, "Yes No Dialog") {
    const std::shared_ptr<LayeredControls> layers = add_dialog_layers(*this, layer_file, width, height);
    wire_dialog_buttons(*layers);
    set_answer_button(*layers, "yes -b", "yes -n", boost::bind(&YesNoDialogScreen::on_yes, this));
    set_answer_button(*layers, "no -b", "no -n", boost::bind(&YesNoDialogScreen::on_no, this));
}

YesNoDialogScreen::~YesNoDialogScreen() {
    m_result_callback.clear();
}

void YesNoDialogScreen::on_yes() {
    answer(1);
}

void YesNoDialogScreen::on_no() {
    answer(0);
}

void YesNoDialogScreen::on_answer(int) {}

// The order matters to derived dialogs: `on_answer` has finished before the creator's callback
// starts, and the pop comes last.
void YesNoDialogScreen::answer(int answer) {
    play_answer_sound();
    on_answer(answer);
    if (m_result_callback)
        m_result_callback(answer);
    if (m_manager)
        m_manager->pop_screen();
}

}  // namespace orv::base_game
