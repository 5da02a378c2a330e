/*
 * Configures the first DNA level on top of the shared DNA base, which builds the scene. What is
 * added here is the stage data and a help page, offered on a first visit in story mode and not in
 * free play.
 */
#include "orv/ho_game/DNA1LevelScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HelpScreen.h"

namespace orv::ho_game {

ORV_TYPE_ID_DEFINE(DNA1LevelScreen)

DNA1LevelScreen::DNA1LevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                 GameScreen* game_screen)
    : BaseDNALevelScreen(context, level_id, "dna_level_1", game_screen) {}

DNA1LevelScreen::~DNA1LevelScreen() = default;

void DNA1LevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    BaseDNALevelScreen::build_scene(state);
    // A level entered again from its saved state has been seen already.
    if (!game_screen->m_is_freeplay_mode && !state)
        offer_help();
}

// The page is created now but pushed by an action queued for after this screen is shown. The
// action shares ownership of the help screen, which keeps it alive until then.
void DNA1LevelScreen::show_help() {
    auto help = std::make_shared<HelpScreen>(game_screen);
    help->add_pages({"dna"});
    add_action_after_show(std::make_shared<base_game::CallbackAction>([this, help] {
                              game_screen->m_manager->push_screen(help, base_game::sat_fade, false);
                          }),
                          0.0f);
}

void DNA1LevelScreen::setup_stage() {
    set_up_stage({{1, 6, 1}, {2, 6, 2}, {3, 6, 1}, {3, 7, 1}, {4, 6, 1}, {4, 7, 1}},
                 {{5, "stage1"}, {3, "stage2"}, {1, "stage3_1"}});
}

}  // namespace orv::ho_game
