#pragma once
#include "orv/ho_game/WinningDialogScreen.h"

namespace orv::ho_game {

// Shown when the story is complete: "demo_complete_dialog" with the win music.
class CompleteDemoScreen : public WinningDialogScreen {
public:
    CompleteDemoScreen(user_interface::UserInterfaceContext* context, float width, float height);
};

}  // namespace orv::ho_game
