/*
 * Sets up the differences scene through build_differences_scene and, on a fresh story start,
 * offers help; show_help queues the help screen to open over the level.
 */
#include "orv/ho_game/LADifferencesLevelScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HelpScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(LADifferencesLevelScreen)

LADifferencesLevelScreen::LADifferencesLevelScreen(user_interface::UserInterfaceContext* context,
                                                   const std::string& level_id, GameScreen* game_screen)
    : BaseDifferencesLevelScreen(context, level_id, "differences_level_2", game_screen) {}

LADifferencesLevelScreen::~LADifferencesLevelScreen() = default;

void LADifferencesLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    build_differences_scene(state, "room_0.ogg", "find_differences3", 413.0f);
    // A null state means a fresh start; a restored level or free play offers no help.
    if (!state && !game_screen->m_is_freeplay_mode)
        offer_help();
}

void LADifferencesLevelScreen::show_help() {
    auto help = std::make_shared<HelpScreen>(game_screen);
    help->add_pages({"diff"});
    // The lambda holds `help` by shared pointer, so the screen lives until the action runs and
    // pushes it.
    add_action_after_show(std::make_shared<base_game::CallbackAction>([this, help] {
                              game_screen->m_manager->push_screen(help, base_game::sat_fade, false);
                          }),
                          0.0f);
}

}  // namespace orv::ho_game
