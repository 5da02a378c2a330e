#pragma once
#include "orv/base_game/YesNoDialogScreen.h"
#include "orv/low_level_logic/TypeId.h"

#include <memory>

namespace orv::user_interface {
class CheckboxControl;
}

namespace orv::ho_game {

class GameScreen;

// The question on entering a level: "see how to play?" from the layer file "tutorial_dialog",
// with a check box at (640, 570) whose tick means "do not ask again". The answer sets the game
// screen's help flags; the caller's result callback opens the help on "yes". Escape does nothing.
class TutorialPromtDialogScreen : public base_game::YesNoDialogScreen {
    ORV_TYPE_ID_DECLARE()

public:
    // The dialog and its shade take the game screen's size. Raises Exception when the layer
    // file or a hover animation is missing.
    explicit TutorialPromtDialogScreen(GameScreen* game_screen);
    ~TutorialPromtDialogScreen() override;

    int32_t type_id() const override { return static_type_id(); }
    // `m_need_help_screen` becomes (answer == 1); `m_need_help_promt` the box's state flag, which
    // is true while the box is unticked, so an unticked box asks again at the next level.
    void on_answer(int answer) override;

    const std::shared_ptr<user_interface::CheckboxControl>& check_box() const { return m_check_box; }

private:
    std::shared_ptr<user_interface::CheckboxControl> m_check_box;
    GameScreen* m_game_screen;  // not owned
};

}  // namespace orv::ho_game
