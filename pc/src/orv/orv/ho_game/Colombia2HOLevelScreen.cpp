/*
 * Describes a scene without tickets and passes it to build_level_scene, keeping the returned
 * control until the destructor. No handlers or scene animations of its own are needed: the
 * particles come from a named animation, and the second part of the level is asked for through the
 * extra stage fields of the setup.
 */
#include "orv/ho_game/Colombia2HOLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

// Colombia3HOLevelScreen passes this same name to the base, so the name alone does not identify a
// level.
constexpr const char* k_level_name = "ho_level_5";

}  // namespace

ORV_TYPE_ID_DEFINE(Colombia2HOLevelScreen)

Colombia2HOLevelScreen::Colombia2HOLevelScreen(user_interface::UserInterfaceContext* context,
                                               const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

Colombia2HOLevelScreen::~Colombia2HOLevelScreen() {
    scene_plane.reset();
}

void Colombia2HOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "forest_0.ogg";
    setup.layer_file = "ho_colombia";
    setup.particles_animation = "colombia1";
    setup.particles_track_copies = true;
    // Its own list: "!" marks scenery here too, and the pages wait for their stage.
    setup.exclusions = {" -t", " -s",         "$",          "@",         "#",
                        "!",   "post_effect", "manuscript", "particle_", "ticket -"};
    setup.sound_sources = {
        {{150, -40, 400}, {"src/monkey_0.ogg"}, "", 400, 1000, 10, 30},
        {{0, -40, 600}, {"src/moto_0.ogg"}, "motocycle", 600, 1500, 0, 0},
        {{0, 40, 600}, numbered_sounds("cat", 3), "cat 1", 450, 1000, 10, 30},
        {{0, 0, 600}, radio_sounds(), "radio set", 500, 900, 10, 30},
        {{0, -40, 600}, {"src/crocodile_0.ogg"}, "crocodile", 600, 1000, 10, 30},
        {{1100, 0, 600}, {"src/ocean_0.ogg"}, "", 400, 1500, 0, 0},
    };
    setup.story_count = 35;
    setup.freeplay_count = 40;
    // The pattern matches the "manuscript" entry in the exclusions above: that entry holds the
    // pages back from the ordinary items, and this stage brings them in. Change the two together.
    setup.extra_stage = "manuscript";
    setup.extra_stage_pattern = "manuscript";
    setup.tickets = false;
    scene_plane = build_level_scene(setup, state);
}

}  // namespace orv::ho_game
