/*
 * Supplies the fixed values of one puzzle level, a layer name, a sound file, a puzzle name and a
 * number, and leaves the work to BasePuzzleLevelScreen, passing the state through unchanged.
 */
#include "orv/ho_game/HesperLetterPuzzleLevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(HesperLetterPuzzleLevelScreen)

HesperLetterPuzzleLevelScreen::HesperLetterPuzzleLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen)
    : BasePuzzleLevelScreen(context, level_id, "puzzle_level_1", game_screen) {}

HesperLetterPuzzleLevelScreen::~HesperLetterPuzzleLevelScreen() = default;

void HesperLetterPuzzleLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    build_puzzle(state, "forest_0.ogg", "hesper_letter", 0.75f);
}

}  // namespace orv::ho_game
