/*
 * Supplies the shared photos level with this level's backdrop, three photo files and help pages.
 * build_scene offers help only when there is no saved state and the game is not in free play.
 */
#include "orv/ho_game/PhotosLevelScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HelpScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(PhotosLevelScreen)

PhotosLevelScreen::PhotosLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id, GameScreen* game_screen)
    : BasePhotosLevelScreen(context, level_id, "photos_level_0", game_screen) {}

PhotosLevelScreen::~PhotosLevelScreen() = default;

void PhotosLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    build_photos(state, "leather_back", {"pl_photo_0", "pl_photo_1", "pl_photo_2"}, 0.6f);
    if (!state && !game_screen->m_is_freeplay_mode)
        offer_help();
}

void PhotosLevelScreen::show_help() {
    auto help = std::make_shared<HelpScreen>(game_screen);
    help->add_pages({"puzzles", "photos"});
    // The push is put off until the screen has been shown, and m_manager is tested when the action
    // runs, not when help is requested. The action shares ownership of the help screen but holds
    // this screen by plain pointer.
    add_action_after_show(std::make_shared<base_game::CallbackAction>([this, help] {
                              if (m_manager)
                                  m_manager->push_screen(help, base_game::sat_fade, false);
                          }),
                          0.0f);
}

}  // namespace orv::ho_game
