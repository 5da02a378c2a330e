#include "orv/ho_game/Castle2HOLevelScreen.h"

#include "orv/base_game/MaskedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/ho_game/Castle1HOLevelScreen.h"
#include "orv/ho_game/GameScreen.h"
#include "orv/user_interface/BaseControl.h"

namespace orv::ho_game {

namespace {

constexpr const char* k_level_name = "ho_level_14";
constexpr const char* k_collage = "collage";

}  // namespace

ORV_TYPE_ID_DEFINE(Castle2HOLevelScreen)

Castle2HOLevelScreen::Castle2HOLevelScreen(user_interface::UserInterfaceContext* context,
                                           const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {
    if (scrollable_control)
        scrollable_control->m_visible = true;
}

Castle2HOLevelScreen::~Castle2HOLevelScreen() {
    plane.reset();
}

void Castle2HOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "castle_night_0.ogg";
    setup.layer_file = "level_14";
    setup.decoration_marks = {"post_effect", "$", "@"};
    setup.animations = {{k_collage, "add1_new", {}, true}};
    setup.stage_handlers = {{"default", [this](bool restore) { on_collage(restore); }}};
    // Only the arms are asked for, every one of them, whatever the developer options say.
    setup.inclusions = {"sword", "axe"};
    setup.required_layers = {k_collage};
    setup.sound_sources = Castle1HOLevelScreen::castle_sound_sources();
    setup.story_count = -1;
    setup.freeplay_count = -1;
    setup.extra_stage = k_collage;
    setup.extra_stage_pattern = k_collage;
    setup.tickets = false;
    plane = build_level_scene(setup, state);
    // A story saved after the arms: the collage is done. The restore does not replay the callback
    // of a stage it no longer lists; running it twice changes nothing.
    if (state && !game_screen->m_is_freeplay_mode && (stages.empty() || stages.front().name != "default"))
        on_collage(true);
}

void Castle2HOLevelScreen::on_collage(bool restore) {
    scene_control(k_collage)->bring_to_front();
    finish_scene_animation(k_collage, restore);
}

}  // namespace orv::ho_game
