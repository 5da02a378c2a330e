/*
 * Describes the coast scene in an HOSceneSetup and gives it to build_level_scene, whose returned
 * control stays in plane until the destructor lets it go. Two ticket names are tied to handlers
 * that move one and the same scene animation: the first steps it to a marker, the second finishes
 * it. The handlers reach that animation by k_chain alone, so the setup and the handlers must use
 * the same key.
 */
#include "orv/ho_game/CoastHOLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "ho_level_coast";
constexpr const char* k_chain = "chain";

}  // namespace

ORV_TYPE_ID_DEFINE(CoastHOLevelScreen)

CoastHOLevelScreen::CoastHOLevelScreen(user_interface::UserInterfaceContext* context,
                                       const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

CoastHOLevelScreen::~CoastHOLevelScreen() {
    plane.reset();
}

void CoastHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "coast_0.ogg";
    setup.layer_file = "coast";
    setup.decoration_marks = {"post_effect", "$", "particle_", "@", "!"};
    setup.particles_animation = "coast_particles";
    // "particle_net" takes no clicks, yet the chain moves it.
    setup.animations = {{k_chain,
                         "coast_chain",
                         {{"particle_net", "particle_net"},
                          {"svitok", "!svitok"},
                          {"bottle", "bottle -t"},
                          {"bottle_part_1", "!bottle_part_1"},
                          {"bottle_part_2", "!bottle_part_2"}}}};
    // These keys are ticket names; "net" is also the marker on_net steps to, a separate string
    // that a rename here would not change.
    setup.ticket_handlers = {
        {"net", [this](bool restore) { on_net(restore); }},
        {"bottle", [this](bool restore) { on_bottle(restore); }},
    };
    // The "!" mark also matches layers the chain moves, such as "!svitok" and "!bottle_part_1".
    setup.exclusions = usual_exclusions({"!", "knight"});
    setup.sound_sources = {
        {{0, 0, 600}, {"src/ocean_0.ogg"}, "yacht", 400, 1500, 0, 0},
        {{0, 200, 600}, {"src/airplane_0.ogg"}, "aircraft 922", 600, 1500, 10, 30},
        {{0, 100, 600}, {"src/cannon_3.ogg", "src/cannon_4.ogg"}, "cannon", 600, 2000, 20, 40},
        {{0, 0, 600}, {"src/clock_3.ogg"}, "watch", 600, 900, 0, 0},
        {{0, -100, 600}, {"src/raven_0.ogg"}, "raven", 600, 900, 10, 30},
    };
    setup.story_count = 35;
    setup.freeplay_count = 40;
    // Comes last because the setup must be complete when it is handed over.
    plane = build_level_scene(setup, state);
}

void CoastHOLevelScreen::on_net(bool restore) {
    step_scene_animation(k_chain, "net", restore);
}

void CoastHOLevelScreen::on_bottle(bool restore) {
    finish_scene_animation(k_chain, restore);
}

}  // namespace orv::ho_game
