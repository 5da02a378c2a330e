#pragma once
#include "orv/base_game/BaseScreenControl.h"
#include "orv/low_level_logic/TypeId.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>

namespace orv::base_game {
class LayeredControls;
}

namespace orv::user_interface {
class TrueTypeTextControl;
}

namespace orv::ho_game {

class GameScreen;

// The main menu: the layer "main_menu" with its buttons ("start_game -n", "options -n",
// "help -n", "quit_game -n", "change_profile -b", "bonus -n" for free play, each lit by its
// partner), the
// current player's name, and five looping decorations. It keeps no game state: every choice ends
// in an operation of the game screen or in a screen pushed over the menu. Choices made in a
// dialog are posted on the menu and run once it is fully shown again.
//
// Built (and its first `set_bonus_visible` made) on the loader thread; everything else runs on
// the main thread.
class MainMenuScreen : public base_game::BaseScreenControl {
    ORV_TYPE_ID_DECLARE()

public:
    // The game screen's size; the create-profile offer waits for the first show.
    MainMenuScreen(user_interface::UserInterfaceContext* context, GameScreen* game_screen);
    ~MainMenuScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // Refreshes the player's name every time the menu starts to appear.
    void on_activate() override;

    // Shows or hides every control whose name has "bonus"; a re-shown highlight takes the colour
    // its hover animation gives at its present time.
    void set_bonus_visible(bool visible);
    // The current player's name; with no players the text stays as it was.
    void update_profile_name();

    // The buttons; each plays the button sound first.
    void on_start_game();
    void on_options();
    void on_help();
    void on_quit();
    void on_change_profile();
    // Free play.
    void on_bonus();

    // The dialogs' answers (1 yes, 0 no, -1 cancel or Escape); each unloads its dialog's group.
    void on_start_game_answer(int32_t answer);
    void on_game_mode_answer(int32_t answer);

    // Posted after "no" in the continue dialog, or run at once when there is no game to continue.
    void show_game_modes_dialog();
    // With no players yet, the create-profile screen that cannot be cancelled.
    void offer_new_profile();

    const std::shared_ptr<base_game::LayeredControls>& layers() const { return m_layers; }
    const std::shared_ptr<user_interface::TrueTypeTextControl>& profile_name() const { return m_profile_name; }

private:
    // Runs `operation` once the menu is fully shown again.
    void post(boost::function<void()> operation);
    // Pushes `screen`, sized to the menu, with a fade over it.
    void push_over(const std::shared_ptr<base_game::BaseScreenControl>& screen);
    GameScreen* m_game_screen;  // not owned
    std::shared_ptr<user_interface::TrueTypeTextControl> m_profile_name;
    std::shared_ptr<base_game::LayeredControls> m_layers;
};

}  // namespace orv::ho_game
