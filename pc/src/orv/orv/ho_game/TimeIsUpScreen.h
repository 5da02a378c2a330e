#pragma once
#include "orv/base_game/ClickDialogScreen.h"

namespace orv::ho_game {

// Shown when the chapter clock has run out: "time_is_up", with no music of its own.
class TimeIsUpScreen : public base_game::ClickDialogScreen {
public:
    TimeIsUpScreen(user_interface::UserInterfaceContext* context, float width, float height);
};

}  // namespace orv::ho_game
