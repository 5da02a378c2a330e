/*
 * Describes one level as data and links its ticket animations into a sequence. build_scene fills a
 * setup with animations, ticket handlers and sounds and hands it to the base class, which returns
 * the scene plane. Each ticket handler takes a restore flag: in play it starts an animation,
 * restored it jumps to the state that play would have left. In play the weight ticket sets off a
 * relay, chain to statue to last ticket, passed on by finish hooks.
 */
#include "orv/ho_game/GarageHOLevelScreen.h"

#include "orv/base_game/AnimationInstance.h"
#include "orv/base_game/BaseScreensManager.h"
#include "orv/base_game/CallbackAction.h"
#include "orv/base_game/OptionsFile.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/ho_game/HelpScreen.h"
#include "orv/user_interface/BaseControl.h"

#include <vector>

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "ho_level_1";
constexpr const char* k_plug = "plug";
constexpr const char* k_statue = "statue";
// Serves twice: as the name of the scene animation and as the marker inside it where the switcher
// stops the chain.
constexpr const char* k_chain = "chain";
// The object whose ticket only the statue uncovers.
constexpr const char* k_statue_item = "particle_statue";
constexpr const char* k_end = "default_end";

}  // namespace

ORV_TYPE_ID_DEFINE(GarageHOLevelScreen)

GarageHOLevelScreen::GarageHOLevelScreen(user_interface::UserInterfaceContext* context, const std::string& level_id,
                                         GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

GarageHOLevelScreen::~GarageHOLevelScreen() {
    scene_plane.reset();
}

void GarageHOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "garage_0.ogg";
    setup.layer_file = "ho_level_1";
    setup.particles_animation = "level_1_particles";
    SceneAnimation statue{k_statue, "knight_particles", {}, true};
    // The statue's hook is set here for good, while the chain gets none until the weight ticket
    // sets it, so the switcher's partial run does not start the statue.
    statue.on_finished = [this](base_game::AnimationInstance*) { on_statue_end(); };
    setup.animations = {
        {k_plug, "shteker_ticket", {{"control", "plug -t -c"}}},
        statue,
        {k_chain, "chain_ticket", {{"chain", "$chain -c"}, {"girya", "weight -t"}}},
    };
    setup.ticket_handlers = {
        {"plug", [this](bool restore) { on_plug_ticket(restore); }},
        {"weight", [this](bool restore) { on_weight_ticket(restore); }},
        {"switcher", [this](bool restore) { on_switcher_ticket(restore); }},
    };
    setup.exclusions = usual_exclusions();
    // Opens clamped at the far end of the scene and glides back to its start once shown.
    setup.first_pan = {-10000.0f, -10000.0f};
    setup.glide_target = Point{0.0f, 0.0f};
    setup.sound_sources = {
        {{0, -40, 600}, radio_sounds(), "radio set", 450, 1000, 10, 30},
        {{700, 40, 600},
         {"src/garage_door_1.ogg", "src/garage_door_2.ogg", "src/metal-door-close_0.ogg"},
         "",
         500,
         1500,
         20,
         40},
        {{0, 0, 600}, {"src/clock_3.ogg"}, "watch", 500, 1200, 0, 0},
        {{0, 0, 600}, {"src/clock_1.ogg"}, "clock 8", 500, 1200, 0, 0},
        {{0, -100, 600}, {"src/old_phone_ring_0.ogg"}, "telephone 2", 500, 1000, 10, 30},
        {{0, -100, 600}, {"src/old_phone_ring_1.ogg"}, "telephone 1", 500, 1000, 10, 30},
    };
    setup.story_count = 35;
    setup.freeplay_count = 40;
    // The setup is a local read by this call, so every field has to be filled before it.
    scene_plane = build_level_scene(setup, state);
}

void GarageHOLevelScreen::show_help() {
    auto help = std::make_shared<HelpScreen>(game_screen);
    help->add_pages({"tickets"});
    // The action holds its own reference to the help screen, which keeps it alive until the push.
    // The manager is tested when the action runs, not when it is queued.
    auto push = std::make_shared<base_game::CallbackAction>([this, help] {
        if (m_manager)
            m_manager->push_screen(help, base_game::sat_fade, false);
    });
    // While the tutorial prompt is up the level is hidden: the help waits for it to come back.
    if (game_screen->m_need_help_promt)
        add_action_after_show(push, 0.0f);
    else
        add_action(push, 0.0f);
}

void GarageHOLevelScreen::on_tickets_start(bool restore) {
    if (!restore)
        offer_help();
}

// The plug stands alone: no hook follows it and no other handler touches its animation, so a
// restore is one jump.
void GarageHOLevelScreen::on_plug_ticket(bool restore) {
    if (restore)
        show_scene_animation_at(k_plug, k_end);
    else
        play_scene_animation(k_plug);
}

void GarageHOLevelScreen::on_weight_ticket(bool restore) {
    if (!restore) {
        play_scene_animation(k_chain);
        // If the chain is not found no hook is set, and then neither the statue nor its ticket
        // follows in play.
        if (const auto chain = find_animation(k_chain))
            chain->on_finished = [this] { on_chain_end(); };
        return;
    }
    // No hooks run the relay on a restore, so its whole outcome is set here by hand: chain and
    // statue at their ends, the ticket uncovered and its control's animation at its end too. A
    // step added to the relay in play needs its counterpart here.
    show_scene_animation_at(k_chain, k_end);
    show_scene_animation_at(k_statue, k_end);
    reveal_ticket(k_statue_item);
    show_scene_animation_at(ticket_control_name(k_statue_item), k_end);
}

void GarageHOLevelScreen::on_switcher_ticket(bool restore) {
    if (restore) {
        // This is the marker where play_until stops in play. The weight's restore puts the same
        // animation at its end, so this ticket has to be restored before the weight, or the chain
        // would go back to its middle.
        show_scene_animation_at(k_chain, k_chain);
        return;
    }
    base_game::play_sound_effect(1.0f, "switcher.wav");
    // Down to the chain's middle; the weight plays it on from there.
    if (const auto chain = find_animation(k_chain))
        chain->play_until(k_chain);
}

// Reached only through the hook set by on_weight_ticket; the hook given to the statue in
// build_scene carries on from here.
void GarageHOLevelScreen::on_chain_end() {
    play_scene_animation(k_statue);
}

void GarageHOLevelScreen::on_statue_end() {
    reveal_ticket(k_statue_item);
}

}  // namespace orv::ho_game
