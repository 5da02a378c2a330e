// The animations the screens look up by name, written by the engine's own save as loose binary
// files under "data/animations/". Every cue of an animation names a sound of the archive
// "sounds", because loading an animation loads its cue sounds.
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/resource_manager/ResourceID.h"

#include <memory>
#include <string>

#include "demo_data/AnimationTracks.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"

namespace orv::demo_data {

namespace {

using base_game::Animation;
using base_game::HierarchyAnimationTrack;
using Colour = image::Color4<float>;

constexpr float k_hover_seconds = 0.2f;
constexpr int k_hover_steps = 8;  // colour keys are stepped, so the fade is drawn in steps

// A button highlight: the track "control" steps from `rest` (time 0, the highlight unseen) to
// `lit` over k_hover_seconds, colour and additive colour together. The hover handlers play it
// forward on enter and back on leave, with only the colour channel bound.
std::shared_ptr<Animation> hover_animation(const std::string& name, const Colour& rest, const Colour& lit,
                                           const Colour& lit_glow) {
    auto track = std::make_shared<HierarchyAnimationTrack>();
    track->m_name = "control";
    track->m_diffuse_color = {};
    track->m_ambient_color = {};
    track->m_visibility = {};
    for (int step = 0; step <= k_hover_steps; ++step) {
        const float u = static_cast<float>(step) / k_hover_steps;
        const float time = k_hover_seconds * u;
        track->m_diffuse_color.add_key(Colour(rest.r + (lit.r - rest.r) * u, rest.g + (lit.g - rest.g) * u,
                                              rest.b + (lit.b - rest.b) * u, rest.a + (lit.a - rest.a) * u),
                                       time);
        track->m_ambient_color.add_key(Colour(lit_glow.r * u, lit_glow.g * u, lit_glow.b * u, 0.0f), time);
    }
    track->m_visibility.add_key(true, 0.0f);
    track->m_own_life_time = k_hover_seconds;

    auto animation = std::make_shared<Animation>();
    animation->set_id(resource_manager::ResourceID(base_game::rt_layered_animation_id(), name, 0));
    animation->m_tracks.push_back(track);
    return animation;
}


}  // namespace

void add_animations(DataSet& data) {
    // The main menu's highlights fade in white; the other screens' buttons also warm up a little.
    add_animation(data, *hover_animation("main_menu_on_mouse_over", Colour(1, 1, 1, 0), Colour(1, 1, 1, 1),
                                         Colour(0, 0, 0, 0)));
    add_animation(data, *hover_animation("new_main_menu_on_mouse_over", Colour(1, 1, 1, 0),
                                         Colour(1, 1, 1, 1), Colour(0.15f, 0.1f, 0.0f, 0)));
}

}  // namespace orv::demo_data
