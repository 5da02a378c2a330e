#pragma once
#include "orv/ho_game/WinningDialogScreen.h"

namespace orv::ho_game {

// Shown when a level screen is won: "level_complete_dialog" with the win music.
class CompleteLevelScreen : public WinningDialogScreen {
public:
    CompleteLevelScreen(user_interface::UserInterfaceContext* context, float width, float height);
};

}  // namespace orv::ho_game
