/*
 * Describes the forest level as data: build_scene fills one setup record and hands it to the base
 * class, which builds the scene and returns the plane kept here. The ticket handlers named in that
 * record then drive a single animation, and they pass the restore flag through so that a loaded
 * game shows a step instead of playing it.
 */
#include "orv/ho_game/ForestHOLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "forest_ho_level";
// Shared by the animation's entry in build_scene and the three handlers, so the name they ask for
// is the name the scene was given.
constexpr const char* k_chain = "chain";
// The chain's last step is worth a moment before the level's end.
constexpr float k_completion_delay = 4.0f;
// Far enough to reach the scene's far end from anywhere; the pan clamps it into the view.
constexpr float k_far_end = -10000.0f;

}  // namespace

ORV_TYPE_ID_DEFINE(ForestHOLevelScreen)

ForestHOLevelScreen::ForestHOLevelScreen(user_interface::UserInterfaceContext* context,
                                         const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {
    // Set once the base constructor has run, so it replaces the value left there.
    completion_delay = k_completion_delay;
}

ForestHOLevelScreen::~ForestHOLevelScreen() {
    plane.reset();
}

void ForestHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "forest_0.ogg";
    setup.layer_file = "forest";
    setup.decoration_marks = {"post_effect", "particle_", "$", "@", "!"};
    setup.particles_animation = "forest_particles";
    setup.exclusions = usual_exclusions({"!"});
    // Added to the list that usual_exclusions returned, which stays in force.
    setup.exclusions.push_back("male sign");
    setup.animations = {{k_chain,
                         "forest_chain",
                         {{"key", "key -t"},
                          {"spear", "spear -t"},
                          {"magnet", "magnet -t"},
                          {"rope", "rope -t"},
                          {"magnet_with_rope", "!magnet_rope"},
                          {"lock", "lock -t"},
                          {"hole", "!hole"},
                          {"jewel_box", "!jewel-box"},
                          {"letter", "!letter"}}}};
    setup.first_pan = {k_far_end, k_far_end};
    setup.glide_target = Point{0.0f, 0.0f};
    // The handlers capture this, so they may be called only while the screen lives.
    setup.ticket_handlers = {
        {"magnet", [this](bool restore) { on_magnet(restore); }},
        {"key", [this](bool restore) { on_key(restore); }},
        {"lock", [this](bool restore) { on_lock(restore); }},
    };
    setup.sound_sources = {
        {{470, 0, 600}, {"src/ocean_0.ogg"}, "", 450, 2000, 0, 0},
        {{0, 100, 600}, {"src/bear_0.ogg", "src/bear_2.ogg", "src/bear_3.ogg"}, "bear", 600, 1500, 10, 30},
        {{0, 0, 600}, {"src/owl_0.ogg"}, "owl", 600, 1500, 10, 30},
        {{0, 40, 600}, {"src/raven_0.ogg"}, "crow 1", 600, 1000, 10, 30},
        {{0, -40, 600}, {"src/raven_0.ogg"}, "crow 2", 600, 1000, 10, 30},
        {{0, -40, 600}, {"src/raven_0.ogg"}, "raven", 600, 1000, 10, 30},
    };
    setup.story_count = 35;
    setup.freeplay_count = 40;
    plane = build_level_scene(setup, state);
}

void ForestHOLevelScreen::on_magnet(bool restore) {
    step_scene_animation(k_chain, "magnet", restore);
}

void ForestHOLevelScreen::on_key(bool restore) {
    step_scene_animation(k_chain, "key", restore);
}

// Finishes where the other two step: no later ticket moves the chain on.
void ForestHOLevelScreen::on_lock(bool restore) {
    finish_scene_animation(k_chain, restore);
}

}  // namespace orv::ho_game
