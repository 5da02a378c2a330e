/*
 * Ties the click dialog to the name "time_is_up" and passes the size through.
 */
#include "orv/ho_game/TimeIsUpScreen.h"

namespace orv::ho_game {

TimeIsUpScreen::TimeIsUpScreen(user_interface::UserInterfaceContext* context, float width, float height)
    : ClickDialogScreen(context, "time_is_up", width, height) {}

}  // namespace orv::ho_game
