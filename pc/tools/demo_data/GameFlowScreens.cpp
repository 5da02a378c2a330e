// The game flow's plain screens: the loading screen with its progress animation, the pause
// screen, and the free-play result dialog. The dialog is authored over the whole 1024 x 768
// design area with its panel in the middle, since the game places its time label in design-area
// coordinates; the other result dialogs are with the dialogs (Dialogs.cpp).
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/resource_manager/ResourceID.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

namespace {

constexpr int k_bar_segments = 10;

// The layer names of the progress bar's segments: "segment_1" to "segment_10".
std::string segment_name(int n) {
    return "segment_" + std::to_string(n);
}

// A panel: a rounded sheet of paper with a frame and a title written across its top.
LayerArt panel(const std::string& name, int x, int y, int width, int height, const std::string& title) {
    return {name, x, y, width, height,
            [title](cairo_t* cr, double w, double h) { paper_panel(cr, w, h, 14, title, 32); }};
}

// A line of words on a transparent layer just big enough for it.
LayerArt words(const std::string& name, int x, int y, int width, const std::string& text, double size,
               const Rgba& colour = k_ink) {
    const int height = static_cast<int>(size * 1.6);
    return {name, x, y, width, height, [text, size, colour](cairo_t* cr, double w, double h) {
                centred_text(cr, text, w / 2, h / 2, size, colour);
            }};
}

// The loading screen: a frame with a caption and a bar of ten segments that the animation shows
// one by one as the load goes on.
LayerFileArt loading_screen() {
    LayerFileArt file{"loading_screen", 480, 160, {}};
    file.layers.push_back(panel("frame", 0, 0, 480, 160, "Loading..."));
    for (int n = 1; n <= k_bar_segments; ++n)
        file.layers.push_back({segment_name(n), 40 + (n - 1) * 40, 90, 38, 36, [](cairo_t* cr, double w, double h) {
                                   button_face(cr, 0, 0, w, h, k_mark);
                               }});
    return file;
}

// The progress animation over the time span 0 (nothing loaded) to 1 (all loaded): segment n is
// hidden until n tenths are loaded.
std::shared_ptr<base_game::Animation> loading_animation() {
    auto animation = std::make_shared<base_game::Animation>();
    animation->set_id(resource_manager::ResourceID(base_game::rt_layered_animation_id(), "loading_screen", 0));
    for (int n = 1; n <= k_bar_segments; ++n) {
        auto track = std::make_shared<base_game::HierarchyAnimationTrack>();
        track->m_name = segment_name(n);
        track->m_visibility.add_key(false, 0.0f);
        track->m_visibility.add_key(true, static_cast<float>(n) / k_bar_segments);
        track->m_own_life_time = 1.0f;
        animation->m_tracks.push_back(track);
    }
    return animation;
}

LayerFileArt pause_screen() {
    LayerFileArt file{"pause", k_screen_width, k_screen_height, {}};
    file.layers.push_back({"shade", 0, 0, k_screen_width, k_screen_height,
                           [](cairo_t* cr, double w, double h) { fill_rectangle(cr, 0, 0, w, h, {0, 0, 0, 0.55}); }});
    file.layers.push_back(panel("panel", 312, 284, 400, 200, "Paused"));
    file.layers.push_back(words("hint", 332, 380, 360, "Click the window to go on", 22));
    return file;
}

// The free-play result: "time_text" introduces an ordinary time, "record_text" and the ribbon
// "record1" a new best time. The game writes the time itself at x 590, y 330 or 342.
LayerFileArt freeplay_info() {
    LayerFileArt file{"freeplay_info", k_screen_width, k_screen_height, {}};
    file.layers.push_back(panel("panel", 262, 234, 500, 300, "Level complete"));
    file.layers.push_back(words("time_text", 300, 334, 280, "Your time:", 28));
    file.layers.push_back(words("record_text", 300, 346, 280, "New record!", 28, k_close));
    file.layers.push_back({"record1", 640, 250, 90, 80, [](cairo_t* cr, double w, double h) {
                               cairo_move_to(cr, w * 0.5, 2);
                               for (int point = 1; point <= 10; ++point) {
                                   const double angle = -M_PI / 2 + point * M_PI / 5;
                                   const double radius = (point % 2 ? 0.2 : 0.5) * std::min(w, h);
                                   cairo_line_to(cr, w * 0.5 + radius * std::cos(angle),
                                                 h * 0.5 + radius * std::sin(angle));
                               }
                               cairo_close_path(cr);
                               set_colour(cr, k_highlight);
                               cairo_fill(cr);
                           }});
    file.layers.push_back(words("click", 282, 470, 460, "Click to continue", 20, k_frame_light));
    return file;
}

}  // namespace

void add_game_flow_screens(DataSet& data) {
    add_layer_file(data, loading_screen());
    data.add_loose_file("animations/loading_screen", DataSet::saved(*loading_animation()));
    add_layer_file(data, pause_screen());
    add_layer_file(data, freeplay_info());
}

}  // namespace orv::demo_data
