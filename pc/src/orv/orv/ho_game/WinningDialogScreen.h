#pragma once
#include "orv/base_game/ClickDialogScreen.h"

#include <string>

namespace orv::ho_game {

// What the three winning dialogs (a level, a chapter, the story won) share: the win music,
// loaded when the dialog is built (the loader thread builds one ahead of time to cache it),
// played once from its start while the dialog is on top, and taken off when it leaves.
class WinningDialogScreen : public base_game::ClickDialogScreen {
public:
    // Raises Exception when the layer file or "win_theme.ogg" is missing.
    WinningDialogScreen(user_interface::UserInterfaceContext* context, const std::string& layer_file, float width,
                        float height);

    // Pushes the win music, rewound and not looped, over the current theme.
    void on_activate() override;
    // Pops it: the theme underneath comes back.
    void on_deactivate() override;
};

}  // namespace orv::ho_game
