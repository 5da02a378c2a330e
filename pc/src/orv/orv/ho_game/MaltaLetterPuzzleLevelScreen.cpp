/*
 * Sets up one puzzle level by passing fixed values to the shared base class: the level name in the
 * constructor, then the sound file, "malta_letter" and the number 0.75 in build_scene.
 */
#include "orv/ho_game/MaltaLetterPuzzleLevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(MaltaLetterPuzzleLevelScreen)

MaltaLetterPuzzleLevelScreen::MaltaLetterPuzzleLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen)
    : BasePuzzleLevelScreen(context, level_id, "puzzle_level_1", game_screen) {}

MaltaLetterPuzzleLevelScreen::~MaltaLetterPuzzleLevelScreen() = default;

void MaltaLetterPuzzleLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    build_puzzle(state, "forest_0.ogg", "malta_letter", 0.75f);
}

}  // namespace orv::ho_game
