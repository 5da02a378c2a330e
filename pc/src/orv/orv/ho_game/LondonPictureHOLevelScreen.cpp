/*
 * Builds a level from the shared picture scene "level_add3" instead of filling in a setup of its
 * own. picture_scene makes the setup from the layer name and the exclusions, build_level_scene
 * combines it with the given state, and the resulting plane is held until the screen is destroyed.
 */
#include "orv/ho_game/LondonPictureHOLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/ho_game/PictureScenes.h"
#include "orv/user_interface/BaseControl.h"

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "london_picture_ho_level";

}  // namespace

ORV_TYPE_ID_DEFINE(LondonPictureHOLevelScreen)

LondonPictureHOLevelScreen::LondonPictureHOLevelScreen(user_interface::UserInterfaceContext* context,
                                                       const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

LondonPictureHOLevelScreen::~LondonPictureHOLevelScreen() {
    plane.reset();
}

void LondonPictureHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    plane = build_level_scene(picture_scene("level_add3", usual_exclusions({"!", "paper circle"})), state);
}

}  // namespace orv::ho_game
