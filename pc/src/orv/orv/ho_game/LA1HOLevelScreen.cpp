/*
 * Builds the hidden-object scene of the "la_1" layers by filling one HOSceneSetup and handing it
 * to build_level_scene. The end of the "default" stage calls on_default_stage_end, which raises
 * the ring and then plays the collage or jumps to its end. build_scene also calls that method
 * itself when a saved story no longer starts with the "default" stage, so the ring and the collage
 * are in their finished state there too.
 */
#include "orv/ho_game/LA1HOLevelScreen.h"

#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "la_1_ho_level";
// One name for both the scene animation and the extra stage; on_default_stage_end plays the
// animation by it.
constexpr const char* k_collage = "collage";
constexpr const char* k_ring = "paper_round";

}  // namespace

ORV_TYPE_ID_DEFINE(LA1HOLevelScreen)

LA1HOLevelScreen::LA1HOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                   GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

LA1HOLevelScreen::~LA1HOLevelScreen() {
    scene_plane.reset();
}

void LA1HOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "room_0.ogg";
    setup.layer_file = "la_1";
    setup.decoration_marks = {"post_effect", "$", "@"};
    setup.particles_animation = "la_1";
    setup.animations = {{k_collage, "add2", {}, true}};
    // The key has to match the stage name tested after the build; `restore` is passed through, so
    // a restored stage jumps to the animation's end.
    setup.stage_handlers = {{"default", [this](bool restore) { on_default_stage_end(restore); }}};
    setup.exclusions = usual_exclusions({"brush", k_ring});
    setup.required_layers = {k_ring};
    setup.sound_sources = {
        {{0, -100, 600}, numbered_sounds("type-machine", 3), "typewriter", 500, 1500, 10, 30},
        {{0, 100, 600}, {"src/clock_2.ogg"}, "clock 1", 500, 1200, 0, 0},
        {{0, -100, 600}, {"src/old_phone_ring_0.ogg"}, "telephone", 350, 1500, 10, 30},
        {{0, 0, 600}, {"src/fan_0.ogg"}, "$Layer 69", 500, 1500, 0, 0},
    };
    setup.story_count = 35;
    setup.freeplay_count = 40;
    setup.extra_stage = k_collage;
    setup.extra_stage_pattern = k_ring;
    setup.tickets = false;
    // Comes before the check below, which reads stages and may look up the ring in the built
    // scene.
    scene_plane = build_level_scene(setup, state);
    // A story saved after the first stage: the collage is done. The restore does not replay the
    // callback of a stage it no longer lists; running it twice changes nothing.
    if (state && !game_screen->m_is_freeplay_mode && (stages.empty() || stages.front().name != "default"))
        on_default_stage_end(true);
}

void LA1HOLevelScreen::on_default_stage_end(bool restore) {
    scene_control(k_ring)->bring_to_front();
    if (restore)
        show_scene_animation_at(k_collage, "default_end");
    else
        play_scene_animation(k_collage);
}

}  // namespace orv::ho_game
