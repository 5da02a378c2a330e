/*
 * Builds its scene from the shared picture_scene description, given a layer file and a list of
 * exclusions, and keeps the control that build_level_scene returns until the destructor lets it
 * go.
 */
#include "orv/ho_game/ColombiaPictureHOLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/ho_game/PictureScenes.h"
#include "orv/user_interface/BaseControl.h"

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "colombia_picture_ho_level";

}  // namespace

ORV_TYPE_ID_DEFINE(ColombiaPictureHOLevelScreen)

ColombiaPictureHOLevelScreen::ColombiaPictureHOLevelScreen(user_interface::UserInterfaceContext* context,
                                                           const std::string& level_id,
                                                           GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

ColombiaPictureHOLevelScreen::~ColombiaPictureHOLevelScreen() {
    plane.reset();
}

void ColombiaPictureHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    // usual_exclusions gets no extra marks here; a mark passed to it would take further layers out
    // of the items.
    plane = build_level_scene(picture_scene("level_add2_done", usual_exclusions()), state);
}

}  // namespace orv::ho_game
