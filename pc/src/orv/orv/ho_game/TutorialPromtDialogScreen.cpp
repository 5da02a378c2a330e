/*
 * Adds a check box to a yes/no dialog and writes the outcome into two flags of the game screen.
 * That screen is held by raw pointer, so it has to be alive whenever an answer arrives.
 */
#include "orv/ho_game/TutorialPromtDialogScreen.h"

#include "orv/ho_game/GameScreen.h"
#include "orv/user_interface/CheckboxControl.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(TutorialPromtDialogScreen)

TutorialPromtDialogScreen::TutorialPromtDialogScreen(GameScreen* game_screen)
    : YesNoDialogScreen(game_screen->context(), "tutorial_dialog", game_screen->width(), game_screen->height()),
      m_game_screen(game_screen) {
    set_size(game_screen->width(), game_screen->height());
    m_check_box = std::make_shared<user_interface::CheckboxControl>(context());
    m_check_box->set_position_rounded(640, 570);
    m_check_box->set_size(50, 48);
    add_child(m_check_box);
}

TutorialPromtDialogScreen::~TutorialPromtDialogScreen() = default;

void TutorialPromtDialogScreen::on_answer(int answer) {
    // Only the answer 1 asks for the help; any other value clears the flag.
    m_game_screen->m_need_help_screen = answer == 1;
    m_game_screen->m_need_help_promt = m_check_box->m_state;
}

}  // namespace orv::ho_game
