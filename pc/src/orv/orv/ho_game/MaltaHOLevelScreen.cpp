/*
 * Builds a level scene in which completed tickets move one shared chain animation. build_scene
 * describes the scene as data and registers a handler for each of three ticket names. The handlers
 * find the chain by its name and pass on the restore flag, which selects between playing a step
 * and showing its result at once. The returned plane is held until the screen is destroyed.
 */
#include "orv/ho_game/MaltaHOLevelScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "ho_level_malta";
constexpr const char* k_chain = "chain";
// The chain setup and reveal_ticket share this constant, so both refer to the same control.
constexpr const char* k_opened_letter = "!letter_open";

}  // namespace

ORV_TYPE_ID_DEFINE(MaltaHOLevelScreen)

MaltaHOLevelScreen::MaltaHOLevelScreen(user_interface::UserInterfaceContext* context,
                                       const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

MaltaHOLevelScreen::~MaltaHOLevelScreen() {
    plane.reset();
}

void MaltaHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "malta_0.ogg";
    setup.layer_file = "final_level_malta";
    setup.decoration_marks = {"post_effect", "$", "@", "!"};
    setup.exclusions = usual_exclusions({"!", "piece of ticket"});
    // Each pair joins a name inside the animation to a control of the layer: "letter" moves
    // "letter -t".
    SceneAnimation chain{k_chain,
                         "malta_chain",
                         {{"letter", "letter -t"},
                          {"flag", "flag -t"},
                          {"letter_open", k_opened_letter},
                          {"safe_back", "!safe_back"}}};
    // Holds back the first pose until the end of this method. Applied during the build, it would
    // move the controls before the tickets lie on them, and the tickets would not follow.
    chain.apply_at_build = false;
    setup.animations = {chain};
    // The keys must match the ticket names exactly. The handlers capture a bare `this`, so they
    // must not be called once the screen is gone.
    setup.ticket_handlers = {
        {"flag", [this](bool restore) { on_flag(restore); }},
        {"letter opener", [this](bool restore) { on_letter_opener(restore); }},
        {"safe", [this](bool restore) { on_safe(restore); }},
    };
    setup.sound_sources = {
        {{0, -40, 600}, numbered_sounds("cat", 3), "kitten", 600, 1200, 10, 30},
        {{0, -40, 600}, radio_sounds(), "radio set", 500, 1500, 10, 30},
        {{0, -40, 500}, {"src/ring-bell_0.ogg"}, "handbell 89", 400, 900, 10, 30},
        {{0, -20, 500}, {"src/ring-bell_0.ogg"}, "handbell 1", 400, 900, 10, 30},
        {{0, -40, 500}, {"src/ring-bell_0.ogg"}, "handbell 865", 400, 900, 10, 30},
        {{0, -40, -400}, {"src/door_scretch_0.ogg"}, "", 600, 2000, 10, 30},
    };
    setup.story_count = 35;
    setup.freeplay_count = 40;
    plane = build_level_scene(setup, state);
    // Now that the tickets lie on the chain's controls (or the restored steps have set its pose),
    // they move with it.
    if (const auto animation = find_animation(k_chain))
        animation->apply_at(-1.0f);
}

void MaltaHOLevelScreen::on_flag(bool restore) {
    step_scene_animation(k_chain, "flag", restore);
}

void MaltaHOLevelScreen::on_letter_opener(bool restore) {
    // Step names belong to the animation and not to the tickets: the ticket "letter opener" moves
    // the chain to "safe", while the ticket "safe" takes it to the end.
    step_scene_animation(k_chain, "safe", restore);
    reveal_ticket(k_opened_letter);
}

void MaltaHOLevelScreen::on_safe(bool restore) {
    finish_scene_animation(k_chain, restore);
}

}  // namespace orv::ho_game
