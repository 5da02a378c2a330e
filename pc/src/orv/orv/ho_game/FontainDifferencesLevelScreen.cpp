/*
 * Builds the fountain's spot-the-difference level by passing a music file, a layer name and the
 * distance between the two pictures to the shared differences base, which does the scene work; the
 * constructor fixes the level name.
 */
#include "orv/ho_game/FontainDifferencesLevelScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(FontainDifferencesLevelScreen)

FontainDifferencesLevelScreen::FontainDifferencesLevelScreen(user_interface::UserInterfaceContext* context,
                                                             const std::string& level_id,
                                                             GameScreen* game_screen)
    : BaseDifferencesLevelScreen(context, level_id, "differences_level_0", game_screen) {}

FontainDifferencesLevelScreen::~FontainDifferencesLevelScreen() = default;

void FontainDifferencesLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    build_differences_scene(state, "london_0.ogg", "find_differences1", 404.0f);
}

}  // namespace orv::ho_game
