/*
 * Describes the underwater scene in a setup for the shared `build_level_scene` and ties four
 * ticket handlers to one animation, the chain. The walkie, hook and rope handlers each run the
 * chain to a marker of their own through `step_chain`, while the chest handler plays it without
 * naming one. When called for a restore, they show the chain at the matching marker instead of
 * playing it.
 */
#include "orv/ho_game/UnderwaterHOLevelScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "ho_level_underwater";
constexpr const char* k_chain = "chain";

}  // namespace

ORV_TYPE_ID_DEFINE(UnderwaterHOLevelScreen)

UnderwaterHOLevelScreen::UnderwaterHOLevelScreen(user_interface::UserInterfaceContext* context,
                                                 const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

UnderwaterHOLevelScreen::~UnderwaterHOLevelScreen() {
    scene_plane.reset();
}

void UnderwaterHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "underwater_0.ogg";
    setup.layer_file = "level_underwater";
    setup.particles_animation = "level_underwater";
    setup.particles_track_copies = true;
    // The handlers look the animation up by this same constant, so the entry and the lookups
    // cannot drift apart.
    setup.animations = {{k_chain,
                         "level_underwater_chain",
                         {{"chest", "chest -t"},
                          {"rope_1", "$rope layer 1"},
                          {"rope_0", "$rope layer -c"},
                          {"hook", "$hook layer"}}}};
    // The handlers capture `this`, so they must not be called once the screen is gone.
    setup.ticket_handlers = {
        {"walkie", [this](bool restore) { on_walkie_ticket(restore); }},
        {"hook", [this](bool restore) { on_hook_ticket(restore); }},
        {"rope", [this](bool restore) { on_rope_ticket(restore); }},
        {"chest", [this](bool restore) { on_chest_ticket(restore); }},
    };
    setup.exclusions = usual_exclusions();
    setup.sound_sources = {
        {{0, -400, 600}, numbered_sounds("walkie-talkie", 5), "walkie-talkie -t", 500, 1200, 10, 30},
        {{320, -40, 600}, {"src/underwater_0.ogg"}, "", 600, 1200, 10, 30},
        {{810, 40, 600}, {"src/underwater_2.ogg"}, "", 600, 1200, 10, 30},
        {{680, -40, 600}, {"src/underwater_3.ogg"}, "", 600, 1200, 10, 30},
        {{0, 100, 600}, {"src/clock_2.ogg"}, "clock 1", 400, 900, 0, 0},
    };
    setup.story_count = 35;
    setup.freeplay_count = 35;
    setup.freeplay_as_story = true;
    scene_plane = build_level_scene(setup, state);
}

// The ticket and marker names do not match here: this ticket runs the chain to "rope_0", while the
// rope ticket runs it to "rope_1".
void UnderwaterHOLevelScreen::on_walkie_ticket(bool restore) {
    step_chain("rope_0", restore);
}

void UnderwaterHOLevelScreen::on_hook_ticket(bool restore) {
    step_chain("hook", restore);
}

void UnderwaterHOLevelScreen::on_rope_ticket(bool restore) {
    step_chain("rope_1", restore);
}

void UnderwaterHOLevelScreen::on_chest_ticket(bool restore) {
    // A restore needs a marker to show the chain at, and "default_end" serves as that here.
    if (restore)
        show_scene_animation_at(k_chain, "default_end");
    else
        play_scene_animation(k_chain);
}

void UnderwaterHOLevelScreen::step_chain(const std::string& marker, bool restore) {
    if (restore) {
        show_scene_animation_at(k_chain, marker);
        return;
    }
    // When no such animation is found, the step is skipped without an error.
    if (const auto chain = find_animation(k_chain))
        chain->play_until(marker);
}

}  // namespace orv::ho_game
