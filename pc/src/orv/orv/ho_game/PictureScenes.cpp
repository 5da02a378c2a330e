#include "orv/ho_game/PictureScenes.h"

#include "orv/base_game/AnimatedControl.h"
#include "orv/base_game/Parameter.h"
#include "orv/user_interface/BaseControl.h"

#include <utility>

namespace orv::ho_game {

namespace {

constexpr float k_picture_area_x = 190.0f;
constexpr float k_picture_area_width = 834.0f;

}  // namespace

float centred_painting_x(float width) {
    return (k_picture_area_width - width) * 0.5f + k_picture_area_x;
}

std::shared_ptr<user_interface::BaseControl> build_painting_scene(
    BaseHOLevelScreen& level, const PaintingScene& painting,
    const std::shared_ptr<base_game::Parameter>& state) {
    BaseHOLevelScreen::HOSceneSetup setup;
    setup.music = painting.music;
    setup.layer_file = painting.layer_file;
    if (painting.on_leather) {
        setup.backdrop = "leather_back";
        setup.backdrop_in_plane = true;
    }
    setup.decoration_marks = {"$", "@"};
    setup.exclusions = {" -t", " -s", "$", "@", "#", "ticket -"};
    setup.panning = false;
    // Every candidate, in a story and in free play alike, whatever the developer options say.
    setup.story_count = -1;
    setup.freeplay_as_story = true;
    setup.tickets = false;
    // The whole painting is searched at once: entries need not be among the shown ones.
    level.panel_visible = false;
    auto plane = level.build_level_scene(setup, state);

    if (painting.centred)
        plane->set_position_rounded(centred_painting_x(plane->width()), 0.0f);
    // Over the whole painting, after its layers: every click on it is a wrong one unless an item
    // beneath finds itself, which takes the buzz back.
    auto error = std::make_shared<base_game::AnimatedControl>(level.context(), "error");
    error->set_size(plane->width(), plane->height());
    error->m_click_callback = [&level] { level.request_error_sound(); };
    error->m_pass_through = true;
    plane->add_child(error);
    level.scene = plane;
    return plane;
}

BaseHOLevelScreen::HOSceneSetup picture_scene(const std::string& layer_file,
                                              std::vector<std::string> exclusions) {
    BaseHOLevelScreen::HOSceneSetup setup;
    setup.music = "room_0.ogg";
    setup.layer_file = layer_file;
    setup.backdrop = "leather_back";
    setup.decoration_marks = {"post_effect", "$", "@"};
    setup.exclusions = std::move(exclusions);
    setup.story_count = 20;
    setup.freeplay_count = 40;
    setup.tickets = false;
    return setup;
}

}  // namespace orv::ho_game
