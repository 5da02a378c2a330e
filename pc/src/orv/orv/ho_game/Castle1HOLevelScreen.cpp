/*
 * Describes one hidden-object level as data and reacts to three of its items. build_scene fills a
 * setup with the layer file, animations, sounds and item handlers, and build_level_scene turns it
 * into the scene. The handlers then finish the scene animations by the keys given in that setup.
 * The chain's and the flashlight's handlers both deal with one light, so the second has to detach
 * it from the first one's animation.
 */
#include "orv/ho_game/Castle1HOLevelScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "ho_level_13";
// The light the lamps' animation puts out and the flashlight's animation brings back.
constexpr const char* k_second_light = "particle_light_off_second";
constexpr float k_lights_out_delay = 1.0f;  // seconds after the chain starts to fall

}  // namespace

ORV_TYPE_ID_DEFINE(Castle1HOLevelScreen)

Castle1HOLevelScreen::Castle1HOLevelScreen(user_interface::UserInterfaceContext* context,
                                           const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

Castle1HOLevelScreen::~Castle1HOLevelScreen() {
    // The plane is released here, before the base class is destroyed.
    plane.reset();
}

void Castle1HOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "castle_night_0.ogg";
    setup.layer_file = "level_13";
    setup.decoration_marks = {"post_effect", "$", "@"};
    setup.particles_animation = "level13_particles";
    // The first string of each row is the key that the handlers and find_animation use, so a key
    // changed here must be changed there too.
    setup.animations = {
        {"chain", "level13_chain1", {{"golden chain", "golden chain -t"}}},
        {"lighter0", "level13_chain2", {}, true},
        {"lighter1", "level13_chain3", {}, true},
        {"shield", "level13_chain4", {{"golden shield", "golden shield -t"}, {"push", "$PUSH  RIGHT"}}},
    };
    // The handlers capture only this screen, not the local setup, so they stay usable after
    // build_scene returns. Each passes its restore flag on unchanged.
    setup.ticket_handlers = {
        {"golden chain", [this](bool restore) { on_golden_chain(restore); }},
        {"golden shield", [this](bool restore) { on_golden_shield(restore); }},
        {"flashlight", [this](bool restore) { on_flashlight(restore); }},
    };
    // The plates wait for their own stage; the keys are never asked for.
    setup.exclusions = {" -t", " -s", "$", "@", "#", "number", "post_effect", "particle_", "key", "ticket -"};
    setup.sound_sources = castle_sound_sources();
    setup.story_count = 35;
    setup.freeplay_count = 40;
    setup.extra_stage = "numbers";
    // The same word stands in the exclusions above, which keeps these plates out of the ordinary
    // items; change both together.
    setup.extra_stage_pattern = "number";
    // The delay below can be set only after this call, because the animations do not exist before
    // it.
    plane = build_level_scene(setup, state);
    if (const auto lights_out = find_animation("lighter0"))
        lights_out->delay = k_lights_out_delay;
}

std::vector<BaseHOLevelScreen::SoundSourceSetup> Castle1HOLevelScreen::castle_sound_sources() {
    return {
        {{145, 0, 400}, {"src/fireplace_0.ogg"}, "", 800, 1500, 0, 0},
        {{0, 0, 600}, {"src/phone_dial_0.ogg"}, "telephone", 600, 1500, 10, 30},
        {{0, 0, 600}, {"src/ring-bell_0.ogg"}, "ring-bell", 600, 1500, 10, 30},
        {{0, 0, 600}, radio_sounds(), "radio-station", 400, 1500, 10, 30},
        {{600, 0, -400},
         {"src/door-scretch_0.ogg", "src/coin-drop_0.ogg", "src/knock-knock_0.ogg", "src/book-drop_0.ogg"},
         "",
         400,
         1500,
         10,
         20},
        {{0, -100, 600}, {"src/old_phone_ring_0.ogg"}, "telephone", 600, 1500, 10, 30},
    };
}

// Both animations are finished in one go; the delay set in build_scene is what makes the lamps
// follow the chain a second later.
void Castle1HOLevelScreen::on_golden_chain(bool restore) {
    finish_scene_animation("chain", restore);
    finish_scene_animation("lighter0", restore);
}

void Castle1HOLevelScreen::on_flashlight(bool restore) {
    // Else a later replay of the lamps would put the light out again.
    if (const auto lights_out = find_animation("lighter0"))
        lights_out->unbind(k_second_light);
    // Runs after the unbinding, so the lamps' animation no longer has a hold on the light when
    // this one brings it back. It runs even when "lighter0" is not found.
    finish_scene_animation("lighter1", restore);
}

void Castle1HOLevelScreen::on_golden_shield(bool restore) {
    finish_scene_animation("shield", restore);
}

}  // namespace orv::ho_game
