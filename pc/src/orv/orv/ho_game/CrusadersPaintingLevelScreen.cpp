/*
 * Builds a painting level on the shared picture scene, starting from the saved state it is given.
 * The constructor sets up the help panel, and the scene itself comes later through build_scene.
 */
#include "orv/ho_game/CrusadersPaintingLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/ho_game/PictureScenes.h"
#include "orv/user_interface/BaseControl.h"

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "painting_level_0";

}  // namespace

ORV_TYPE_ID_DEFINE(CrusadersPaintingLevelScreen)

CrusadersPaintingLevelScreen::CrusadersPaintingLevelScreen(user_interface::UserInterfaceContext* context,
                                                           const std::string& level_id,
                                                           GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {
    create_help_panel("help_painting", 0);
}

// The body runs before any member or base class is destroyed, so this reference to the scene is
// released while the rest of the level still exists.
CrusadersPaintingLevelScreen::~CrusadersPaintingLevelScreen() {
    scene_plane.reset();
}

void CrusadersPaintingLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    scene_plane = build_painting_scene(*this, {"paintings_0.ogg", "painting_level_0", false, true}, state);
}

}  // namespace orv::ho_game
