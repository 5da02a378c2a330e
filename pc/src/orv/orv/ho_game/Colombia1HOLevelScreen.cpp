/*
 * Sets up a scene whose tickets set off animations, and holds the control build_level_scene
 * returns. Some animations start with the scene and loop through their on_finished callbacks; the
 * others wait for a ticket handler. The loupe ticket has the longest path: it stops the sparkles,
 * lights the fire, plays the rays and the monkey, and the end of the monkey's animation reveals
 * the key's ticket. A restore takes a shorter path to the same key, without waiting for the
 * monkey.
 */
#include "orv/ho_game/Colombia1HOLevelScreen.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "ho_level_4";
constexpr const char* k_monkey = "monkey";
constexpr const char* k_fire = "fire_smoke";
constexpr const char* k_monkey_particles = "level4_monkey_particles";
constexpr const char* k_rays = "rays";
constexpr const char* k_wood = "wood";
constexpr const char* k_key = "key";
constexpr const char* k_end = "default_end";
constexpr float k_fire_delay = 2.0f;    // seconds after the loupe
constexpr float k_monkey_delay = 4.0f;  // seconds after the loupe

}  // namespace

ORV_TYPE_ID_DEFINE(Colombia1HOLevelScreen)

Colombia1HOLevelScreen::Colombia1HOLevelScreen(user_interface::UserInterfaceContext* context,
                                               const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

Colombia1HOLevelScreen::~Colombia1HOLevelScreen() {
    scene_plane.reset();
}

void Colombia1HOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "colombia_0.ogg";
    setup.layer_file = "level_4";
    setup.decoration_marks = {"smoke", "particle_", "post_effect", "$", "@"};
    // Makes an on_finished callback that loops an animation from a marker, not from its beginning.
    // The marker is captured by value because the callback runs long after build_scene has
    // returned. Both delay bounds are 0, so the next round follows without a pause.
    const auto loop_from = [this](const std::string& marker) {
        return [this, marker](base_game::AnimationInstance* instance) {
            restart_from_marker_after_random_delay(instance, marker, 0.0f, 0.0f);
        };
    };
    // Six scene animations in place of a single particles loop, every one bound to all layers.
    SceneAnimation monkey{k_monkey, "level4_monkey", {{"monkey", "monkey -c"}}, true};
    monkey.on_finished = [this](base_game::AnimationInstance*) { on_monkey_end(); };
    SceneAnimation fire{k_fire, "fire_smoke", {}, true};
    // The part of the fire before "start_fire" is thus played once, and the part after it repeats.
    fire.on_finished = loop_from("start_fire");
    SceneAnimation particles{"level4_particles", "level4_particles", {{"smoke1", "smoke1 -c"}, {"smoke2", "smoke2 -c"}},
                             true};
    particles.on_finished = [this](base_game::AnimationInstance* instance) {
        restart_after_random_delay(instance, 0.0f, 0.0f);
    };
    particles.started = true;
    SceneAnimation monkey_particles{k_monkey_particles, "level4_monkey_particles", {}, true};
    monkey_particles.on_finished = loop_from("default");
    monkey_particles.started = true;
    // The braces copy the descriptions, so on_finished and started must be set above this line; a
    // later change to the locals would not reach the setup. The monkey, fire, rays and wood leave
    // started alone, as the ticket handlers play them.
    setup.animations = {monkey, fire, particles, monkey_particles, {k_rays, "rays", {}, true}, {k_wood, "wood", {}, true}};
    setup.ticket_handlers = {
        {"wood", [this](bool restore) { on_wood_ticket(restore); }},
        {"loupe", [this](bool restore) { on_loupe_ticket(restore); }},
    };
    // The smoke is scenery and the key comes only with the monkey: neither is ever an item.
    setup.exclusions = {" -t",       " -s",      "$",         "@",         "#",     "post_effect",
                        "particle_", "ticket -", "eye_cover", "smoke",     k_key};
    setup.sound_sources = {
        {{0, -40, 600}, numbered_sounds("cat", 3), "cat 1", 450, 1000, 10, 30},
        {{150, -40, 400}, {"src/monkey_0.ogg"}, "", 400, 1000, 10, 30},
        {{0, -100, 600}, {"src/raven_0.ogg"}, "crow 2", 600, 900, 10, 30},
        {{0, -100, 600}, {"src/moto_0.ogg"}, "$motorcycle", 600, 1500, 0, 0},
        {{0, -100, 600}, {"src/guitar_0.ogg"}, "guitar 1", 600, 900, 10, 30},
        {{0, 0, 600}, radio_sounds(), "$radio box 4", 500, 900, 10, 30},
        {{0, 0, 600}, {"src/clock_1.ogg"}, "clock 2", 500, 1000, 0, 0},
    };
    setup.story_count = 20;
    setup.freeplay_count = 40;
    setup.glide_after_items = true;
    scene_plane = build_level_scene(setup, state);
}

void Colombia1HOLevelScreen::on_wood_ticket(bool restore) {
    if (restore)
        show_scene_animation_at(k_wood, k_end);
    else
        play_scene_animation(k_wood);
}

void Colombia1HOLevelScreen::on_loupe_ticket(bool restore) {
    // Takes the sparkles out of their loop and puts them back to the "default" marker. Playing is
    // cleared first, so the rewound time is not run on from.
    if (const auto sparkles = find_animation(k_monkey_particles)) {
        sparkles->playing = false;
        sparkles->time = sparkles->animation->marker_time("default");
        sparkles->apply_at(-1.0f);
    }
    // The fire starts after its delay whether the ticket was just checked or restored.
    if (const auto fire = find_animation(k_fire))
        fire->delay = k_fire_delay;
    play_scene_animation(k_fire);
    // The monkey is not played on a restore, so the key cannot wait for on_monkey_end and is
    // revealed here. The rays are left out, being part of the live sequence only.
    if (restore) {
        show_scene_animation_at(k_monkey, k_end);
        reveal_ticket(k_key);
        return;
    }
    play_scene_animation(k_rays);
    // Counted from the ticket, the rays come at 0 seconds, the fire at 2 and the monkey at 4. The
    // key follows when the monkey's own animation ends, so its time also depends on the length of
    // that animation.
    if (const auto monkey = find_animation(k_monkey))
        monkey->delay = k_monkey_delay;
    play_scene_animation(k_monkey);
}

void Colombia1HOLevelScreen::on_monkey_end() {
    reveal_ticket(k_key);
}

}  // namespace orv::ho_game
