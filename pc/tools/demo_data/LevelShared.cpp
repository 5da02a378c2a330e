// What every level screen shares: the level menu over the scene (map, options, help, hint and skip
// buttons with their markers and countdown digits, the clock, the items count), the clock
// figures, the hint and skip button animations, the help panels and their appearance, the found
// item fades, the photo frame, and the level sounds and musics. Authored for the 1024 x 768
// design area; every name is the one the level screens look up.
#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"

#include <cmath>
#include <memory>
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

using base_game::Animation;
using Draw = std::function<void(cairo_t*, double, double)>;

constexpr int k_bar_top = 688;
constexpr int k_panel_column_width = 195;  // where the hidden-object scenes' view begins
constexpr int k_digit_width = 26;
constexpr int k_digit_height = 40;
// The charge countdown's digits, right of the label of the button they sit in.
constexpr int k_count_digit_width = 17;
constexpr int k_count_x = 112;
constexpr int k_button_width = 150;
constexpr int k_button_height = 64;
constexpr float k_appear = 0.5f;       // the charge buttons: the flash has reached its peak
constexpr float k_button_end = 1.5f;   // and has faded again
constexpr int k_sound_rate = 22050;

// Where the hint and skip buttons stand; their animations' "normal" tracks keep them there.
constexpr int k_hint_x = 560;
constexpr int k_skip_x = 740;
constexpr int k_charge_y = 696;

LayerArt layer(const std::string& name, int x, int y, int width, int height, Draw draw, bool hidden = false) {
    LayerArt art{name, x, y, width, height, std::move(draw)};
    art.hidden = hidden;
    return art;
}

Draw words(const std::string& text, double size, const Rgba& colour = k_ink) {
    return [text, size, colour](cairo_t* cr, double w, double h) { centred_text(cr, text, w / 2, h / 2, size, colour); };
}

Draw button(const std::string& label, const Rgba& face) {
    return [label, face](cairo_t* cr, double w, double h) {
        button_face(cr, 2, 2, w - 4, h - 4, face);
        centred_text(cr, label, w / 2, h / 2, 22, k_ink);
    };
}

Draw panel(const std::string& title) {
    return [title](cairo_t* cr, double w, double h) { paper_panel(cr, w, h, 10, title, 22); };
}

void add_n_button(LayerFileArt& file, const std::string& name, const std::string& label, int x, int y,
                  int width = 130, int height = 56) {
    file.layers.push_back(layer(name + " -n", x, y, width, height, button(label, k_button)));
    file.layers.push_back(layer(name + " -r", x, y, width, height, button(label, k_highlight)));
}

// The countdown beside a charge button: units "<prefix>0".."<prefix>9" and tens
// "<prefix>00".."<prefix>90", all hidden until the level shows the time still to wait.
void add_countdown(LayerFileArt& file, const std::string& prefix, int x, int y) {
    for (int value = 0; value <= 9; ++value)
        file.layers.push_back(layer(prefix + std::to_string(value) + "0", x, y, k_count_digit_width, k_digit_height,
                                    words(std::to_string(value), 20), true));
    for (int value = 0; value <= 9; ++value)
        file.layers.push_back(layer(prefix + std::to_string(value), x + k_count_digit_width, y, k_count_digit_width,
                                    k_digit_height, words(std::to_string(value), 20), true));
}

Draw marker(const Rgba& colour) {
    return [colour](cairo_t* cr, double w, double h) { star(cr, w, h, colour); };
}

// A stitched leather cover over a `w` x `h` area.
void draw_leather(cairo_t* cr, double w, double h) {
    cairo_pattern_t* hide = cairo_pattern_create_radial(w / 2, h / 2, 50, w / 2, h / 2, w * 0.7);
    cairo_pattern_add_color_stop_rgb(hide, 0, 0.55, 0.34, 0.20);
    cairo_pattern_add_color_stop_rgb(hide, 1, 0.30, 0.17, 0.09);
    cairo_set_source(cr, hide);
    cairo_paint(cr);
    cairo_pattern_destroy(hide);
    const double dash[] = {12, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_rectangle(cr, 14, 14, w - 28, h - 28);
    cairo_set_line_width(cr, 3);
    set_colour(cr, Rgba{0.85, 0.72, 0.50});
    cairo_stroke(cr);
}

// "level_menu": the column of the items panel down the left (the leather the mini-games lie on,
// so that a scene panned under it is hidden), a bar along the bottom of the screen, the items
// count under the items panel.
LayerFileArt level_menu() {
    LayerFileArt file{"level_menu", k_screen_width, k_screen_height, {}};
    file.layers.push_back(layer("panel_column", 0, 0, k_panel_column_width, k_bar_top, [](cairo_t* cr, double, double) {
        draw_leather(cr, k_screen_width, k_screen_height);
    }));
    file.layers.push_back(layer("menu_bar", 0, k_bar_top, k_screen_width, k_screen_height - k_bar_top,
                                [](cairo_t* cr, double w, double h) {
                                    fill_rectangle(cr, 0, 0, w, h, k_frame);
                                    line(cr, 0, 2, w, 2, 4, k_frame_light);
                                }));
    file.layers.push_back(layer("scrollable", 0, 0, 24, 24, marker(k_highlight)));
    file.layers.push_back(layer("items_back", 5, 540, 200, 40, panel("")));
    file.layers.push_back(layer("items_count", 10, 540, 60, 40, [](cairo_t*, double, double) {}));
    file.layers.push_back(layer("object_total", 70, 540, 130, 40, words("object left", 18), true));
    file.layers.push_back(layer("objects_total", 70, 540, 130, 40, words("objects left", 18), true));

    add_n_button(file, "map_menu", "Map", 20, 700);
    add_n_button(file, "options", "Options", 160, 700);
    add_n_button(file, "help_button", "Help", 300, 700);

    add_n_button(file, "get_hint", "Hint", k_hint_x, k_charge_y, k_button_width, k_button_height);
    file.layers.push_back(layer("ready", k_hint_x + k_button_width - 24, k_charge_y - 8, 32, 32, marker(k_mark), true));
    file.layers.push_back(layer("infinity", k_hint_x + 8, k_charge_y + 12, 50, 40, words("oo", 28, k_close), true));
    add_countdown(file, "", k_hint_x + k_count_x, k_charge_y + 12);

    add_n_button(file, "skip_it", "Skip", k_skip_x, k_charge_y, k_button_width, k_button_height);
    file.layers.push_back(
        layer("skip_ready", k_skip_x + k_button_width - 24, k_charge_y - 8, 32, 32, marker(k_mark), true));
    add_countdown(file, "skip_", k_skip_x + k_count_x, k_charge_y + 12);

    file.layers.push_back(layer("clock", 898, 700, 120, 56, panel("")));
    file.layers.push_back(layer("colon", 952, 708, 10, 40, words(":", 28)));
    const char* places[] = {"watches_m0", "watches_m1", "watches_s0", "watches_s1"};
    const int place_x[] = {902, 926, 964, 988};
    for (int i = 0; i < 4; ++i)
        file.layers.push_back(
            layer(places[i], place_x[i], 708, k_digit_width, k_digit_height, [](cairo_t*, double, double) {}));
    return file;
}

// One clock digit: the ten figures over each other, one shown at a time by "watches_numbers".
LayerFileArt watches_numbers() {
    LayerFileArt file{"watches_numbers", k_digit_width, k_digit_height, {}};
    for (int value = 0; value <= 9; ++value)
        file.layers.push_back(
            layer(std::to_string(value), 0, 0, k_digit_width, k_digit_height, words(std::to_string(value), 26)));
    return file;
}

// "watches_numbers": the figure d shows from second d to second d + 1, none from second 10 on.
std::shared_ptr<Animation> watches_numbers_animation() {
    auto animation = animation_named("watches_numbers");
    for (int value = 0; value <= 9; ++value) {
        auto track = track_at(std::to_string(value), 0.0f, 0.0f, 11.0f);
        add_fade(*track, 0.0f, 11.0f, 1.0f, 1.0f);
        track->m_visibility.add_key(false, 0.0f);
        track->m_visibility.add_key(true, static_cast<float>(value));
        track->m_visibility.add_key(false, static_cast<float>(value + 1));
        animation->m_tracks.push_back(track);
    }
    return animation;
}

// "hint" and "skip": the ready button ("normal") flashes up to "appear" and back by
// "default_end", in place.
std::shared_ptr<Animation> charge_button_animation(const std::string& name, int x) {
    auto normal = track_at("normal", static_cast<float>(x), static_cast<float>(k_charge_y), k_button_end);
    normal->m_visibility.add_key(true, 0.0f);
    add_fade(*normal, 0.0f, k_appear, 1.0f, 0.4f);
    add_fade(*normal, k_appear, k_button_end, 0.4f, 1.0f);
    auto animation = animation_named(name);
    animation->m_tracks = {normal};
    animation->m_markers = {{0.0f, "default"}, {k_appear, "appear"}, {k_button_end, "default_end"}};
    return animation;
}

// "ticket": the bound control fades in; the level's help panel plays it with colours only.
std::shared_ptr<Animation> ticket_animation() {
    auto control = track_at("control", 0.0f, 0.0f, 0.6f);
    control->m_visibility.add_key(true, 0.0f);
    add_fade(*control, 0.0f, 0.6f, 0.0f, 1.0f);
    auto animation = animation_named("ticket");
    animation->m_tracks = {control};
    animation->m_markers = {{0.0f, "default"}, {0.6f, "default_end"}};
    return animation;
}

// "item_check" and "shadow_check": a found item ("item") fades out.
std::shared_ptr<Animation> check_animation(const std::string& name) {
    auto item = track_at("item", 0.0f, 0.0f, 0.5f);
    item->m_visibility.add_key(true, 0.0f);
    add_fade(*item, 0.0f, 0.5f, 1.0f, 0.0f);
    auto animation = animation_named(name);
    animation->m_tracks = {item};
    animation->m_markers = {{0.0f, "default"}, {0.5f, "default_end"}};
    return animation;
}

// "kodak_picture": the photo fades in up to "idle", breathes from there to "idle_end" while the
// level loops it, and fades out after that once it is clicked.
std::shared_ptr<Animation> kodak_animation() {
    constexpr float k_idle = 0.4f;
    constexpr float k_idle_end = 2.4f;
    constexpr float k_gone = 2.8f;
    auto frame = track_at("frame", 0.0f, 0.0f, k_gone);
    frame->m_visibility.add_key(true, 0.0f);
    add_fade(*frame, 0.0f, k_idle, 0.0f, 1.0f);
    add_fade(*frame, k_idle, 1.4f, 1.0f, 0.8f);
    add_fade(*frame, 1.4f, k_idle_end, 0.8f, 1.0f);
    add_fade(*frame, k_idle_end, k_gone, 1.0f, 0.0f);
    auto animation = animation_named("kodak_picture");
    animation->m_tracks = {frame};
    animation->m_markers = {{0.0f, "default"}, {k_idle, "idle"}, {k_idle_end, "idle_end"}};
    return animation;
}

// A square instant photo with a wide margin at its foot.
LayerFileArt kodak_picture() {
    LayerFileArt file{"kodak_picture", 200, 200, {}};
    file.layers.push_back(layer("frame", 0, 0, 200, 200, [](cairo_t* cr, double w, double h) {
        fill_rectangle(cr, 0, 0, w, h, k_paper);
        fill_rectangle(cr, 12, 12, w - 24, h - 48, Rgba{0.2, 0.2, 0.25, 0.35});
        centred_text(cr, "Photo", w / 2, h - 18, 16, k_ink);
    }));
    return file;
}

// A help panel over the top of the items panel: a title and two lines of advice.
LayerFileArt help_layer(const std::string& name, const std::string& title, int height) {
    LayerFileArt file{name, 210, height, {}};
    file.layers.push_back(layer("panel", 0, 0, 210, height, panel(title)));
    file.layers.push_back(layer("advice", 10, height / 2 - 10, 190, 40, words("Look closely", 18)));
    return file;
}

// A chord of three sine notes, `seconds` long, with soft ends so it loops without a click.
std::string chord(double root, double seconds, double amplitude) {
    std::vector<int16_t> samples = tone(root, seconds, k_sound_rate, 1, 0.0);
    const double ratios[] = {1.0, 1.25, 1.5};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / k_sound_rate;
        const double envelope = std::min({1.0, t / 0.05, (seconds - t) / 0.05});
        double value = 0.0;
        for (const double ratio : ratios)
            value += std::sin(2.0 * std::numbers::pi * root * ratio * t);
        samples[i] = static_cast<int16_t>(std::lround(32767.0 * amplitude * envelope * value / 3.0));
    }
    return ogg_vorbis_file(samples, 1, k_sound_rate);
}

void add_level_sounds(DataSet& data) {
    auto add = [&data](const std::string& name, std::string bytes) {
        data.add_archive_file("sounds", "sounds/" + name, std::move(bytes));
    };
    add("hint_ready_0.ogg", chord(660.0, 0.4, 0.4));
    add("hint_0.ogg", chord(440.0, 0.3, 0.4));
    // Six wrong-click buzzes, each a little lower.
    for (int n = 0; n < 6; ++n)
        add("error_" + std::to_string(n) + ".ogg", ogg_vorbis_file(tone(220.0 - 15.0 * n, 0.2, k_sound_rate, 1, 0.3), 1, k_sound_rate));
    add("switcher.wav", wave_file(noise(0.08, k_sound_rate, 1, 0.4, 0x5317C4u), 1, k_sound_rate));
    // The levels' music is with the other music of the places (Sounds.cpp).
}

// "leather_back": the desk the mini-games lie on (the chart, the rings, the paper
// puzzles, the DNA boards), a stitched leather cover over the whole design area.
LayerFileArt leather_back() {
    return {"leather_back",
            k_screen_width,
            k_screen_height,
            {{"leather_back", 0, 0, k_screen_width, k_screen_height, draw_leather}}};
}

}  // namespace

void add_level_shared(DataSet& data) {
    add_layer_file(data, level_menu());
    add_layer_file(data, watches_numbers());
    add_layer_file(data, kodak_picture());
    add_layer_file(data, leather_back());
    add_layer_file(data, help_layer("help_map", "The map", 96));
    add_layer_file(data, help_layer("help_painting", "Paintings", 96));
    add_layer_file(data, help_layer("help_tickets", "Tickets", 96));
    add_layer_file(data, help_layer("help_photos", "Photos", 96));
    add_animation(data, *watches_numbers_animation());
    add_animation(data, *charge_button_animation("hint", k_hint_x));
    add_animation(data, *charge_button_animation("skip", k_skip_x));
    add_animation(data, *ticket_animation());
    add_animation(data, *check_animation("item_check"));
    add_animation(data, *check_animation("shadow_check"));
    add_animation(data, *kodak_animation());
    add_level_sounds(data);
}

}  // namespace orv::demo_data
