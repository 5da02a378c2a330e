/*
 * Builds a picture level from the setup that picture_scene returns, giving it only the layer name
 * and the exclusions, and keeps the plane that build_level_scene returns.
 */
#include "orv/ho_game/LAPictureHOLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/ho_game/PictureScenes.h"
#include "orv/user_interface/BaseControl.h"

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "la_picture_ho_level";

}  // namespace

ORV_TYPE_ID_DEFINE(LAPictureHOLevelScreen)

LAPictureHOLevelScreen::LAPictureHOLevelScreen(user_interface::UserInterfaceContext* context,
                                               const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

LAPictureHOLevelScreen::~LAPictureHOLevelScreen() {
    // The plane is let go here, before the base class destructor runs.
    plane.reset();
}

void LAPictureHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    plane = build_level_scene(picture_scene("level_add1", usual_exclusions({"!", "paper circle"})), state);
}

}  // namespace orv::ho_game
