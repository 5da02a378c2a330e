/*
 * Describes one hidden-object scene as data: `build_scene` fills a setup with the music, layer
 * file, name marks, sounds and item counts, and the shared `build_level_scene` turns it into the
 * scene plane. The help is built separately in `show_help`, which leaves the pushing to an action
 * that runs after the level is shown.
 */
#include "orv/ho_game/TerminalHOLevelScreen.h"

#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "ho_level_0";

}  // namespace

ORV_TYPE_ID_DEFINE(TerminalHOLevelScreen)

TerminalHOLevelScreen::TerminalHOLevelScreen(user_interface::UserInterfaceContext* context,
                                             const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

TerminalHOLevelScreen::~TerminalHOLevelScreen() {
    scene_plane.reset();
}

void TerminalHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "terminal_0.ogg";
    setup.layer_file = "level_0";
    // Any particle, not only the "particle_" layers, is scenery here.
    setup.decoration_marks = {"post_effect", "particle", "$", "@"};
    setup.particles_animation = "level_0_particles";
    // "piece of ticket" is also the pattern of the extra stage below, so the two have to be
    // changed together.
    setup.exclusions = {" -t",         " -s",       "$",        "@",   "#",    "piece of ticket",
                        "post_effect", "particle_", "ticket -", "fan", "brush"};
    setup.sound_sources = {
        {{0, 0, 600}, numbered_sounds("walkie-talkie", 5), "walkie-talkie 2", 500, 1000, 10, 30},
        {{540, -100, 600}, {"src/phone_ring_0.ogg", "src/phone_ring_1.ogg"}, "", 450, 1500, 20, 50},
        {{1200, -100, 600}, {"src/phone_ring_2.ogg", "src/phone_ring_3.ogg"}, "", 450, 1500, 10, 30},
        {{0, -40, 400}, {"src/airplane_0.ogg"}, "airplane", 200, 4000, 10, 30},
        {{0, 0, 600}, {"src/clock_1.ogg"}, "clock 2", 600, 1200, 0, 0},
    };
    setup.story_count = 35;
    setup.freeplay_count = 40;
    setup.extra_stage = "ticket";
    setup.extra_stage_pattern = "piece of ticket";
    scene_plane = build_level_scene(setup, state);
    // A state means the level is being restored, so the offer is made only when there is none, and
    // not in free play.
    if (!game_screen->m_is_freeplay_mode && !state)
        offer_help();
}

void TerminalHOLevelScreen::show_help() {
    auto help = std::make_shared<HelpScreen>(game_screen);
    help->add_pages({"scrolling", "visibility"});
    // The action holds the help screen by shared pointer, which keeps it alive until the action
    // runs. The manager is tested inside the callback because its value at that moment is the one
    // that counts.
    add_action_after_show(std::make_shared<base_game::CallbackAction>([this, help] {
                              if (m_manager)
                                  m_manager->push_screen(help, base_game::sat_fade, false);
                          }),
                          0.0f);
}

}  // namespace orv::ho_game
