/*
 * Fills an HOSceneSetup with the deck's music, layer file, sound sources and item counts, and
 * leaves the building of the scene to the base's build_level_scene, which also gets the saved
 * state; the plane it returns is held until the screen is destroyed.
 */
#include "orv/ho_game/YachtHOLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "yacht_ho_level";

}  // namespace

ORV_TYPE_ID_DEFINE(YachtHOLevelScreen)

YachtHOLevelScreen::YachtHOLevelScreen(user_interface::UserInterfaceContext* context,
                                       const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

YachtHOLevelScreen::~YachtHOLevelScreen() {
    scene_plane.reset();
}

void YachtHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "yacht_0.ogg";
    setup.layer_file = "yacht";
    setup.particles_animation = "yacht_particles";
    // This word is used again for the extra stage and its pattern below; keep them in step when
    // the numbers are renamed.
    setup.exclusions = usual_exclusions({"number"});
    setup.sound_sources = {
        {{0, -40, 600}, numbered_sounds("cat", 3), "cat 5687", 500, 1200, 10, 30},
        {{670, 0, 600}, radio_sounds(), "", 300, 1500, 10, 30},
        {{0, 0, 600}, numbered_sounds("walkie-talkie", 5), "transmitter", 500, 1200, 10, 30},
        {{0, 0, 600}, {"src/clock_1.ogg"}, "clock 2", 500, 1200, 0, 0},
    };
    setup.story_count = 35;
    setup.freeplay_count = 35;
    setup.freeplay_as_story = true;
    setup.extra_stage = "number";
    setup.extra_stage_pattern = "number";
    scene_plane = build_level_scene(setup, state);
}

}  // namespace orv::ho_game
