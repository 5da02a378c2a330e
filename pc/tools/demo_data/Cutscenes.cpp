// The cutscenes: each one's scene (a layer file of painted panels with a caption) and the
// animation that plays over it, the buttons every cutscene shares (skip, and continue for the
// cutscenes that wait), the black panel's fade, and the cutscene music. A cutscene is one row of
// the table below; a two-scene cutscene is two rows, the second named "<first>_<n>".
//
// A scene's animation shows its panels one after the other, holds the last one until the marker
// "default_end", and ends a little after it, so a cutscene that ends by itself does so at the
// marker while the whole animation runs on.
#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "demo_data/AnimationTracks.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"
#include "demo_data/SoundWriter.h"

namespace orv::demo_data {

namespace {

using Colour = image::Color4<float>;

constexpr float k_panel_seconds = 1.5f;  // each panel of a scene
constexpr float k_tail_seconds = 0.5f;   // from "default_end" to the animation's end
constexpr float k_fade_seconds = 0.5f;   // the black panel clears
constexpr int k_panel_x = 112, k_panel_y = 84, k_panel_width = 800, k_panel_height = 560;

struct DemoScene {
    const char* layer;
    const char* animation;  // the layer's animation; its tracks are the layer's control names
    Rgba sky;
    std::vector<const char*> captions;  // one panel each, shown in this order
};

const DemoScene k_scenes[] = {
    {"cutscene1", "cutscene1", {0.30, 0.30, 0.36}, {"A street in Rome at dusk.", "A stranger leaves a parcel."}},
    {"cutscene10", "cutscene10_en", {0.16, 0.30, 0.18}, {"The forest road to the abbey.", "A sign points north."}},
    {"cutscene10_1", "cutscene10_1", {0.20, 0.22, 0.40}, {"England, the white cliffs.", "The trail goes on."}},
};

std::string panel_name(int n) {
    return "panel_" + std::to_string(n);
}

LayerFileArt scene_layer(const DemoScene& scene) {
    LayerFileArt file{scene.layer, k_screen_width, k_screen_height, {}};
    const Rgba sky = scene.sky;
    const std::string title = scene.layer;
    file.layers.push_back({"background", 0, 0, k_screen_width, k_screen_height, [sky, title](cairo_t* cr, double w, double h) {
                               fill_rectangle(cr, 0, 0, w, h, sky);
                               centred_text(cr, title, w / 2, 40, 28, k_paper);
                           }});
    for (std::size_t i = 0; i < scene.captions.size(); ++i) {
        const std::string caption = scene.captions[i];
        const int n = static_cast<int>(i) + 1;
        file.layers.push_back({panel_name(n), k_panel_x, k_panel_y, k_panel_width, k_panel_height,
                               [caption, n](cairo_t* cr, double w, double h) {
                                   paper_panel(cr, w, h, 16, "Scene " + std::to_string(n), 30);
                                   centred_text(cr, caption, w / 2, h / 2 + 20, 30, k_ink);
                               }});
    }
    return file;
}

// Panel n fades in at its turn and stays until the next one comes; the last one stays to the end.
std::shared_ptr<base_game::Animation> scene_animation(const DemoScene& scene) {
    const auto count = static_cast<float>(scene.captions.size());
    const float default_end = count * k_panel_seconds;
    const float length = default_end + k_tail_seconds;
    auto animation = animation_named(scene.animation);
    auto background = track_at("background", 0.0f, 0.0f, length);
    background->m_visibility.add_key(true, 0.0f);
    background->m_diffuse_color.add_key(Colour(1, 1, 1, 1), 0.0f);
    animation->m_tracks.push_back(background);
    for (std::size_t i = 0; i < scene.captions.size(); ++i) {
        const float start = static_cast<float>(i) * k_panel_seconds;
        auto panel = track_at(panel_name(static_cast<int>(i) + 1), static_cast<float>(k_panel_x),
                              static_cast<float>(k_panel_y), length);
        if (i > 0)
            panel->m_visibility.add_key(false, 0.0f);
        panel->m_visibility.add_key(true, start);
        if (i + 1 < scene.captions.size())
            panel->m_visibility.add_key(false, start + k_panel_seconds);
        add_fade(*panel, start, start + 0.4f, 0.0f, 1.0f);
        animation->m_tracks.push_back(panel);
    }
    animation->m_markers = {{0.0f, "default"}, {default_end, "default_end"}};
    return animation;
}

// The black panel over the cutscene: opaque at 0, clear at the end. Played forward when the
// cutscene comes, backward when it ends.
std::shared_ptr<base_game::Animation> fade_to_black() {
    auto track = track_at("control", 0.0f, 0.0f, k_fade_seconds);
    add_fade(*track, 0.0f, k_fade_seconds, 1.0f, 0.0f);
    auto animation = animation_named("fade_to_black");
    animation->m_tracks = {track};
    return animation;
}

// A button's hit area "<base> -n" and its highlight "<base> -r" over it, at the bottom right.
LayerFileArt button_layer(const std::string& file_name, const std::string& base, const std::string& label) {
    LayerFileArt file{file_name, k_screen_width, k_screen_height, {}};
    for (const auto& [mark, face] : {std::pair{"-n", k_button}, std::pair{"-r", k_highlight}})
        file.layers.push_back({base + " " + mark, 800, 690, 180, 50, [label, face](cairo_t* cr, double w, double h) {
                                   button_face(cr, 2, 2, w - 4, h - 4, face);
                                   centred_text(cr, label, w / 2, h / 2, 24, k_ink);
                               }});
    return file;
}

// Music loops: a slow chord for a place, a pulse for a cutscene's own line.
constexpr int k_rate = 22050;

std::string chord_loop(double root, double seconds) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * k_rate));
    std::vector<int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / k_rate;
        double value = 0.0;
        for (const double ratio : {1.0, 1.25, 1.5})
            value += std::sin(2.0 * std::numbers::pi * root * ratio * t);
        const double swell = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * t / seconds);
        samples[i] = static_cast<int16_t>(std::lround(32767.0 * 0.2 * swell * value / 3.0));
    }
    return ogg_vorbis_file(samples, 1, k_rate);
}

struct DemoMusic {
    const char* name;
    double root;  // Hz
    double seconds;
};

const DemoMusic k_music[] = {
    {"street_0.ogg", 196.0, 4.0},
    {"forest_0.ogg", 146.8, 4.0},
    {"cutscene_0.ogg", 261.6, 2.0},
    {"cutscene_1.ogg", 293.7, 2.0},
};

}  // namespace

void add_cutscenes(DataSet& data) {
    for (const DemoScene& scene : k_scenes) {
        add_layer_file(data, scene_layer(scene));
        add_animation(data, *scene_animation(scene));
    }
    add_animation(data, *fade_to_black());
    add_layer_file(data, button_layer("skip_it_cutscene", "skip_it", "Skip"));
    add_layer_file(data, button_layer("continue_button", "continue", "Continue"));
    for (const DemoMusic& music : k_music)
        data.add_archive_file("sounds", std::string("sounds/") + music.name, chord_loop(music.root, music.seconds));
}

}  // namespace orv::demo_data
