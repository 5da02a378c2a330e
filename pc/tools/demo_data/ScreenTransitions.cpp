// The screens manager's transition: the layer "menu_slide" (one full-screen panel) and the
// animation "slide_up", whose tracks "from" and "to" move and fade the leaving and the entering
// screen and whose track "panel" sweeps the panel up over them.
//
// Timeline, animation seconds:
//   0.0 - 0.5  slide ("slide" at 0.5): the panel rises from below until it covers the screen; the
//              entering screen waits below the screen and takes its place at the end, so the
//              panel uncovers it when the slide control is hidden.
//   0.6 - 0.9  fade ("fade_in" at 0.6, "fade_out" at 0.9): the entering screen fades in; a pop
//              plays it backwards with the popped screen on "to".
//   1.0 - 1.4  swap ("swap_start" at 1.0, "swap_end" at 1.4): the leaving screen fades out while
//              the entering one fades in.
// A screen keeps its last pose once unbound, so every screen shown at an end marker is at rest
// there (position 0, opaque, visible), and "from" is at rest through the whole fade.
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/mathematics/Matrix4x4.h"
#include "orv/resource_manager/ResourceID.h"

#include <memory>
#include <string>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

namespace {

using base_game::Animation;
using base_game::HierarchyAnimationTrack;
using Colour = image::Color4<float>;

constexpr float k_slide_end = 0.5f;
constexpr float k_fade_in = 0.6f;
constexpr float k_fade_out = 0.9f;
constexpr float k_swap_start = 1.0f;
constexpr float k_swap_end = 1.4f;
constexpr int k_fade_steps = 12;  // colour keys are stepped, so a fade is drawn in steps
constexpr float k_jump = 0.001f;  // seconds: a position change that reads as a jump

mathematics::Matrix4x4<float> at(float x, float y) {
    auto m = mathematics::Matrix4x4<float>::identity();
    m.e41 = x;
    m.e42 = y;
    return m;
}

// Visible and white from time 0, no additive colour, no keys of motion.
std::shared_ptr<HierarchyAnimationTrack> resting_track(const std::string& name) {
    auto track = std::make_shared<HierarchyAnimationTrack>();
    track->m_name = name;
    track->m_diffuse_color = {};
    track->m_ambient_color = {};
    track->m_visibility = {};
    track->m_visibility.add_key(true, 0.0f);
    track->m_ambient_color.add_key(Colour(0, 0, 0, 0), 0.0f);
    track->m_own_life_time = k_swap_end;
    return track;
}

// White with the alpha stepping from `from` to `to` over [start, end]; white again from `end`.
void add_fade(HierarchyAnimationTrack& track, float start, float end, float from, float to) {
    for (int step = 0; step < k_fade_steps; ++step) {
        const float u = static_cast<float>(step) / k_fade_steps;
        track.m_diffuse_color.add_key(Colour(1, 1, 1, from + (to - from) * u), start + (end - start) * u);
    }
    track.m_diffuse_color.add_key(Colour(1, 1, 1, to), end);
}

std::shared_ptr<Animation> slide_up() {
    auto from = resting_track("from");
    from->m_diffuse_color.add_key(Colour(1, 1, 1, 1), 0.0f);
    add_fade(*from, k_swap_start, k_swap_end, 1.0f, 0.0f);

    auto to = resting_track("to");
    to->m_transformation.add_key(at(0, k_screen_height), 0.0f);
    to->m_transformation.add_key(at(0, k_screen_height), k_slide_end - k_jump);
    to->m_transformation.add_key(at(0, 0), k_slide_end);
    to->m_diffuse_color.add_key(Colour(1, 1, 1, 1), 0.0f);
    add_fade(*to, k_fade_in, k_fade_out, 0.0f, 1.0f);
    add_fade(*to, k_swap_start, k_swap_end, 0.0f, 1.0f);

    auto panel = resting_track("panel");
    panel->m_diffuse_color.add_key(Colour(1, 1, 1, 1), 0.0f);
    panel->m_transformation.add_key(at(0, k_screen_height), 0.0f);
    panel->m_transformation.add_key(at(0, 0), k_slide_end);

    auto animation = std::make_shared<Animation>();
    animation->set_id(resource_manager::ResourceID(base_game::rt_layered_animation_id(), "slide_up", 0));
    animation->m_tracks = {from, to, panel};
    animation->m_markers = {{0.0f, "default"},     {k_slide_end, "slide"},     {k_fade_in, "fade_in"},
                            {k_fade_out, "fade_out"}, {k_swap_start, "swap_start"}, {k_swap_end, "swap_end"}};
    return animation;
}

// A panel as wide and high as the screen, with a bright leading edge at its top.
LayerFileArt menu_slide() {
    LayerFileArt file{"menu_slide", k_screen_width, k_screen_height, {}};
    file.layers.push_back({"panel", 0, 0, k_screen_width, k_screen_height, [](cairo_t* cr, double w, double h) {
                               cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
                               cairo_pattern_add_color_stop_rgb(shade, 0, k_frame_light.r, k_frame_light.g,
                                                                k_frame_light.b);
                               cairo_pattern_add_color_stop_rgb(shade, 0.2, k_frame.r, k_frame.g, k_frame.b);
                               cairo_pattern_add_color_stop_rgb(shade, 1, k_ink.r, k_ink.g, k_ink.b);
                               cairo_rectangle(cr, 0, 0, w, h);
                               cairo_set_source(cr, shade);
                               cairo_fill(cr);
                               cairo_pattern_destroy(shade);
                               fill_rectangle(cr, 0, 0, w, 12, k_highlight);
                           }});
    return file;
}

}  // namespace

void add_screen_transitions(DataSet& data) {
    add_layer_file(data, menu_slide());
    const auto animation = slide_up();
    data.add_loose_file("animations/" + animation->resource_id().name(), DataSet::saved(*animation));
}

}  // namespace orv::demo_data
