/*
 * Supplies the castle's data to the shared photo level: the base constructor gets the level name,
 * `build_scene` the backdrop and photo names. `completion_delay` names one of those photos again,
 * so renaming it means changing both places.
 */
#include "orv/ho_game/CastlePhotosLevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(CastlePhotosLevelScreen)

CastlePhotosLevelScreen::CastlePhotosLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen)
    : BasePhotosLevelScreen(context, level_id, "photos_level_0", game_screen) {}

CastlePhotosLevelScreen::~CastlePhotosLevelScreen() = default;

void CastlePhotosLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    build_photos(state, "fabric_back", {"castle_photo_0", "castle_photo_1", "castle_photo_2"}, 0.65f);
}

float CastlePhotosLevelScreen::completion_delay() {
    move_photo_to("castle_photo_0", {610.0f, 368.0f});
    return 3.0f;
}

}  // namespace orv::ho_game
