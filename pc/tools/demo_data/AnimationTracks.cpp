/*
 * Builds the tracks and animations of the demo data in memory and stores their saved form in the
 * data set. A caller makes a track, gives it colour and visibility keys, puts it into a named
 * animation and finally hands that over to be written.
 */
#include "demo_data/AnimationTracks.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/resource_manager/ResourceID.h"

#include "demo_data/DataSet.h"

namespace orv::demo_data {

namespace {

using Colour = image::Color4<float>;

// Ten steps give eleven keys, as both ends of the fade get one.
constexpr int k_fade_steps = 10;

}  // namespace

std::shared_ptr<base_game::HierarchyAnimationTrack> track_at(const std::string& name, float x, float y,
                                                             float length) {
    auto track = std::make_shared<base_game::HierarchyAnimationTrack>();
    track->m_name = name;
    auto place = mathematics::Matrix4x4<float>::identity();
    place.e41 = x;
    place.e42 = y;
    track->m_transformation = {};
    track->m_transformation.add_key(place, 0.0f);
    track->m_diffuse_color = {};
    track->m_ambient_color = {};
    track->m_ambient_color.add_key(Colour(0, 0, 0, 0), 0.0f);
    track->m_visibility = {};
    track->m_own_life_time = length;
    return track;
}

// Fading 0 to 1 over 0.5 to 1.0 seconds puts alpha 0.5 at 0.75. Fades joined end to end both add a
// key at the shared time.
void add_fade(base_game::HierarchyAnimationTrack& track, float start, float end, float from, float to) {
    for (int step = 0; step <= k_fade_steps; ++step) {
        const float u = static_cast<float>(step) / k_fade_steps;
        track.m_diffuse_color.add_key(Colour(1, 1, 1, from + (to - from) * u), start + (end - start) * u);
    }
}

std::shared_ptr<base_game::Animation> animation_named(const std::string& name) {
    auto animation = std::make_shared<base_game::Animation>();
    animation->set_id(resource_manager::ResourceID(base_game::rt_layered_animation_id(), name, 0));
    return animation;
}

void add_animation(DataSet& data, const base_game::Animation& animation) {
    // The file name comes from the resource id, so the id must be set beforehand, as
    // animation_named does.
    data.add_loose_file("animations/" + animation.resource_id().name(), DataSet::saved(animation));
}

}  // namespace orv::demo_data
