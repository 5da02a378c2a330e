/*
 * Shows one painting scene: the constructor prepares the help panel, build_scene has a shared
 * helper make the scene and keeps the plane it returns.
 */
#include "orv/ho_game/DorvanPaintingLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/ho_game/PictureScenes.h"
#include "orv/user_interface/BaseControl.h"

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "painting_level_1";

}  // namespace

ORV_TYPE_ID_DEFINE(DorvanPaintingLevelScreen)

DorvanPaintingLevelScreen::DorvanPaintingLevelScreen(user_interface::UserInterfaceContext* context,
                                                     const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {
    create_help_panel("help_painting", 0);
}

DorvanPaintingLevelScreen::~DorvanPaintingLevelScreen() {
    scene_plane.reset();
}

void DorvanPaintingLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    // The saved state goes to the helper unread, so restoring a game is left to it; the returned
    // plane replaces one held before.
    scene_plane = build_painting_scene(*this, {"terminal_0.ogg", "painting2", true, false}, state);
}

}  // namespace orv::ho_game
