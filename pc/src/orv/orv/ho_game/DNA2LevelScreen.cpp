/*
 * Feeds its base class the data of one DNA board: target chains and photos.
 */
#include "orv/ho_game/DNA2LevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(DNA2LevelScreen)

DNA2LevelScreen::DNA2LevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                 GameScreen* game_screen)
    : BaseDNALevelScreen(context, level_id, "dna_level_2", game_screen) {}

DNA2LevelScreen::~DNA2LevelScreen() = default;

void DNA2LevelScreen::setup_stage() {
    // Each triple is kind, length and count: {2, 6, 2} asks for two chains of six.
    set_up_stage({{1, 6, 1}, {2, 6, 2}, {3, 6, 1}, {3, 7, 1}, {4, 7, 1}, {1, 8, 1}, {2, 8, 2}},
                 {{6, "stage1"}, {3, "stage2"}, {1, "stage3_2"}});
}

}  // namespace orv::ho_game
