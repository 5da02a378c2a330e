/*
 * Describes one level scene as data and hands it to the base class to build. build_scene fills a
 * setup with the music, layer and animation names, the exclusions, the placed sounds and the
 * counts for story and free play. build_level_scene combines that setup with the given state, and
 * the plane it returns is held until the screen is destroyed.
 */
#include "orv/ho_game/LondonHOLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "ho_level_london";

}  // namespace

ORV_TYPE_ID_DEFINE(LondonHOLevelScreen)

LondonHOLevelScreen::LondonHOLevelScreen(user_interface::UserInterfaceContext* context,
                                         const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

LondonHOLevelScreen::~LondonHOLevelScreen() {
    scene_plane.reset();
}

void LondonHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "london_0.ogg";
    setup.layer_file = "london_x2";
    setup.particles_animation = "london_x2_particles";
    setup.exclusions = usual_exclusions({"paper scroll"});
    setup.sound_sources = {
        {{0, -40, 600}, numbered_sounds("cat", 3), "cat", 600, 1000, 10, 30},
        {{0, -40, 600}, {"src/ring-bell_1.ogg"}, "clock", 450, 2000, 10, 30},
        {{0, -40, 600}, {"src/raven_0.ogg"}, "crow 1", 600, 1200, 10, 30},
        {{0, -40, 600}, {"src/moto_0.ogg"}, "motocycle", 600, 1500, 0, 0},
    };
    setup.story_count = 35;
    setup.freeplay_count = 40;
    // The same "paper scroll" is also in the exclusions above, so a change of name has to be made
    // in both places.
    setup.extra_stage = "paper scroll";
    setup.extra_stage_pattern = "paper scroll";
    setup.tickets = false;
    scene_plane = build_level_scene(setup, state);
}

}  // namespace orv::ho_game
