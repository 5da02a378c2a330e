/*
 * Supplies the demo dialog's name and the given size; other behaviour is inherited.
 */
#include "orv/ho_game/CompleteDemoScreen.h"

namespace orv::ho_game {

CompleteDemoScreen::CompleteDemoScreen(user_interface::UserInterfaceContext* context, float width, float height)
    : WinningDialogScreen(context, "demo_complete_dialog", width, height) {}

}  // namespace orv::ho_game
