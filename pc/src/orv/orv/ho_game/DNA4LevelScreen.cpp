/*
 * Describes a DNA board without photos to its base class.
 */
#include "orv/ho_game/DNA4LevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(DNA4LevelScreen)

DNA4LevelScreen::DNA4LevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                 GameScreen* game_screen)
    : BaseDNALevelScreen(context, level_id, "dna_level_3", game_screen) {}

DNA4LevelScreen::~DNA4LevelScreen() = default;

void DNA4LevelScreen::setup_stage() {
    // Kind, length, count per triple: {1, 16, 1} is one chain of sixteen. A kind may recur with
    // different lengths, as kind 1 does with 7, 9 and 16.
    set_up_stage({{1, 7, 4},
                  {2, 6, 3},
                  {3, 7, 1},
                  {3, 8, 2},
                  {4, 6, 3},
                  {4, 7, 2},
                  {4, 8, 3},
                  {1, 9, 2},
                  {2, 10, 2},
                  {4, 11, 1},
                  {3, 12, 1},
                  {1, 16, 1}},
                 {});
}

}  // namespace orv::ho_game
