/*
 * Sets up one photo level by passing fixed values to the shared base class: the level name in the
 * constructor, then the back, three photos and the number 0.5 in build_scene.
 */
#include "orv/ho_game/MaltaPhotosLevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(MaltaPhotosLevelScreen)

MaltaPhotosLevelScreen::MaltaPhotosLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen)
    : BasePhotosLevelScreen(context, level_id, "malta_photos_level", game_screen) {}

MaltaPhotosLevelScreen::~MaltaPhotosLevelScreen() = default;

void MaltaPhotosLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    build_photos(state, "leather_back", {"malta_photo_0", "malta_photo_1", "malta_photo_2"}, 0.5f);
}

}  // namespace orv::ho_game
