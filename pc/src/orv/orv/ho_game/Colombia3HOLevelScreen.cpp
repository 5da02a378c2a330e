#include "orv/ho_game/Colombia3HOLevelScreen.h"

#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

namespace orv::ho_game {

namespace {

// Shared with the jungle camp; the level id tells the two apart.
constexpr const char* k_level_name = "ho_level_5";

}  // namespace

ORV_TYPE_ID_DEFINE(Colombia3HOLevelScreen)

Colombia3HOLevelScreen::Colombia3HOLevelScreen(user_interface::UserInterfaceContext* context,
                                               const std::string& level_id, GameScreen* game_screen)
    : BaseHOLevelScreen(context, level_id, k_level_name, game_screen) {}

Colombia3HOLevelScreen::~Colombia3HOLevelScreen() {
    plane.reset();
}

void Colombia3HOLevelScreen::build_scene(const std::shared_ptr<base_game::Parameter>& state) {
    HOSceneSetup setup;
    setup.music = "forest_0.ogg";
    setup.layer_file = "colombia_20_20";
    setup.particles_animation = "colombia1";
    setup.particles_track_copies = true;
    // Every bird and every flower, whatever else the name says.
    setup.inclusions = {"bird", "flower"};
    // Opens at the far end of the scene and glides back to its start once shown.
    setup.first_pan = {-10000.0f, -10000.0f};
    setup.glide_target = Point{0.0f, 0.0f};
    setup.sound_sources = {
        {{150, -40, 400}, {"src/monkey_0.ogg"}, "", 400, 1000, 10, 30},
        {{1100, 0, 600}, {"src/ocean_0.ogg"}, "", 400, 1500, 0, 0},
    };
    setup.story_count = -1;
    setup.freeplay_count = -1;
    setup.tickets = false;
    plane = build_level_scene(setup, state);
}

}  // namespace orv::ho_game
