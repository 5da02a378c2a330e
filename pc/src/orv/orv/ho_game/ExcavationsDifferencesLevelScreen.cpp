/*
 * Runs a find-the-differences level by handing fixed names to its base class, at construction and
 * again when the scene is built.
 */
#include "orv/ho_game/ExcavationsDifferencesLevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(ExcavationsDifferencesLevelScreen)

ExcavationsDifferencesLevelScreen::ExcavationsDifferencesLevelScreen(
    user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen)
    : BaseDifferencesLevelScreen(context, level_id, "differences_level_1", game_screen) {}

ExcavationsDifferencesLevelScreen::~ExcavationsDifferencesLevelScreen() = default;

void ExcavationsDifferencesLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    // state is passed on unread, so any restoring is left to the base class.
    build_differences_scene(state, "london_0.ogg", "find_differences2", 406.0f);
}

}  // namespace orv::ho_game
