/*
 * Sets up one photo level by passing fixed values to the shared base class: the level name in the
 * constructor, then the back, three photos and the number 0.6 in build_scene.
 */
#include "orv/ho_game/LondonPhotosLevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(LondonPhotosLevelScreen)

LondonPhotosLevelScreen::LondonPhotosLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen)
    : BasePhotosLevelScreen(context, level_id, "photos_level_0", game_screen) {}

LondonPhotosLevelScreen::~LondonPhotosLevelScreen() = default;

void LondonPhotosLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    build_photos(state, "leather_back", {"london_photo_0", "london_photo_1", "london_photo_2"}, 0.6f);
}

}  // namespace orv::ho_game
