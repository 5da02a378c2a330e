/*
 * Supplies the chapter dialog's name and the given size; all other behaviour is inherited.
 */
#include "orv/ho_game/CompleteChapterScreen.h"

namespace orv::ho_game {

CompleteChapterScreen::CompleteChapterScreen(user_interface::UserInterfaceContext* context, float width, float height)
    : WinningDialogScreen(context, "chapter_complete_dialog", width, height) {}

}  // namespace orv::ho_game
