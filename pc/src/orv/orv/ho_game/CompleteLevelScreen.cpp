/*
 * Supplies the level dialog's name and the given size; other behaviour is inherited.
 */
#include "orv/ho_game/CompleteLevelScreen.h"

namespace orv::ho_game {

CompleteLevelScreen::CompleteLevelScreen(user_interface::UserInterfaceContext* context, float width, float height)
    : WinningDialogScreen(context, "level_complete_dialog", width, height) {}

}  // namespace orv::ho_game
