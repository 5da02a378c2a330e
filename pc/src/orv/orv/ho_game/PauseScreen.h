#pragma once
#include "orv/base_game/BaseScreenControl.h"

namespace orv::ho_game {

class GameScreen;

// Covers the chapter map or a level while the game window is inactive: the layer file "pause",
// every control disabled, no command handled. It pops itself on the first update in which it is
// shown and the window is active again. Its pictures live in the resource group "pause", loaded
// anew for every pause screen and unloaded when it is destroyed.
class PauseScreen : public base_game::BaseScreenControl {
public:
    // The size of `game_screen`. Raises Exception when the layer file is missing.
    explicit PauseScreen(GameScreen* game_screen);
    ~PauseScreen() override;

    // The base update, then the pop once shown with `m_is_paused` clear.
    void on_update(float dt) override;

    GameScreen* game_screen;  // not owned; outlives every screen
};

}  // namespace orv::ho_game
