/*
 * Feeds its base class one DNA board's fixed data, eight targets with three photos.
 */
#include "orv/ho_game/DNA3LevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(DNA3LevelScreen)

DNA3LevelScreen::DNA3LevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                 GameScreen* game_screen)
    : BaseDNALevelScreen(context, level_id, "dna_level_3", game_screen) {}

DNA3LevelScreen::~DNA3LevelScreen() = default;

void DNA3LevelScreen::setup_stage() {
    // Kind, length, count: {2, 6, 3} means three chains of six, and the counts add up to thirteen.
    set_up_stage({{1, 7, 2}, {2, 6, 3}, {3, 7, 1}, {3, 8, 2}, {4, 6, 1}, {4, 7, 1}, {4, 8, 2}, {1, 9, 1}},
                 {{5, "stage1"}, {3, "stage2"}, {1, "stage3_3"}});
}

}  // namespace orv::ho_game
