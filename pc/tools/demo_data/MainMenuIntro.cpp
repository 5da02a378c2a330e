// The start-up screens after the splash: the main menu with its buttons, the player plaque and
// five looping decorations, and the intro with its scene, background, five frames, decorative
// frame and skip button. Authored for the 1024 x 768 design area; the layer names are those the
// screens look up, and the plain fields of colour make each screen easy to tell on a picture:
// the menu's sea at the middle of the screen, the intro's sky at its top left.
#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "demo_data/AnimationTracks.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

namespace {

using base_game::Animation;
using base_game::HierarchyAnimationTrack;
using Colour = image::Color4<float>;
using Draw = std::function<void(cairo_t*, double, double)>;

constexpr float k_intro_frame_seconds = 2.0f;

const Rgba k_sea{0.10, 0.22, 0.38};
const Rgba k_sky{0.52, 0.30, 0.20};

Draw button(const std::string& label, const Rgba& face) {
    return [label, face](cairo_t* cr, double w, double h) {
        button_face(cr, 2, 2, w - 4, h - 4, face);
        centred_text(cr, label, w / 2, h / 2, 24, k_ink);
    };
}

// A button's hit area "<base> <mark>" and its highlight over it: "<base> -r" for "-n", the bare
// base name for "-b".
void add_button(LayerFileArt& file, const std::string& base, const std::string& mark, const std::string& label,
                int x, int y) {
    constexpr int width = 260;
    constexpr int height = 56;
    file.layers.push_back({base + " " + mark, x, y, width, height, button(label, k_button)});
    file.layers.push_back({mark == "-n" ? base + " -r" : base, x, y, width, height, button(label, k_highlight)});
}

Draw star_of(const Rgba& colour) {
    return [colour](cairo_t* cr, double w, double h) { star(cr, w, h, colour); };
}

// The flares' places on the sea.
struct Flare {
    const char* name;
    int x, y;
};
constexpr Flare k_flares[] = {{"flare1", 140, 420}, {"flare2", 300, 470}, {"flare3", 520, 430}};
constexpr int k_flare_size = 48;
constexpr int k_ship_x = 120, k_ship_y = 520;

LayerFileArt main_menu() {
    LayerFileArt file{"main_menu", k_screen_width, k_screen_height, {}};
    file.layers.push_back({"background", 0, 0, k_screen_width, k_screen_height, [](cairo_t* cr, double w, double h) {
                               fill_rectangle(cr, 0, 0, w, h, k_sea);
                               fill_rectangle(cr, 0, 0, w, 300, {0.05, 0.08, 0.18});
                               centred_text(cr, "Mara Vesk", 330, 150, 64, k_highlight);
                               centred_text(cr, "Cloister Riddle", 330, 230, 40, k_paper);
                           }});
    file.layers.push_back({"roza_vetrov", 40, 330, 120, 120, star_of(k_paper)});
    for (const Flare& flare : k_flares)
        file.layers.push_back({flare.name, flare.x, flare.y, k_flare_size, k_flare_size, star_of(k_highlight)});
    file.layers.push_back({"ship", k_ship_x, k_ship_y, 120, 80, [](cairo_t* cr, double w, double h) {
                               cairo_move_to(cr, 0, h * 0.6);
                               cairo_line_to(cr, w, h * 0.6);
                               cairo_line_to(cr, w * 0.8, h);
                               cairo_line_to(cr, w * 0.2, h);
                               cairo_close_path(cr);
                               set_colour(cr, k_ink);
                               cairo_fill(cr);
                               cairo_move_to(cr, w * 0.5, 0);
                               cairo_line_to(cr, w * 0.5, h * 0.55);
                               cairo_line_to(cr, w * 0.85, h * 0.55);
                               cairo_close_path(cr);
                               set_colour(cr, k_paper);
                               cairo_fill(cr);
                           }});
    // The game writes the player's name at (190, 668), 180 x 36.
    file.layers.push_back({"player_plaque", 40, 656, 350, 60, [](cairo_t* cr, double w, double h) {
                               rounded_rectangle(cr, 2, 2, w - 4, h - 4, 10);
                               set_colour(cr, k_frame);
                               cairo_fill(cr);
                               centred_text(cr, "Player:", 75, h / 2, 24, k_paper);
                           }});
    add_button(file, "start_game", "-n", "Play", 700, 230);
    add_button(file, "options", "-n", "Options", 700, 300);
    add_button(file, "help", "-n", "Help", 700, 370);
    add_button(file, "change_profile", "-b", "Change player", 700, 440);
    add_button(file, "bonus", "-n", "Free play", 700, 510);
    add_button(file, "quit_game", "-n", "Quit", 700, 600);
    return file;
}

// A decoration that glows up and dims again over `seconds`.
std::shared_ptr<Animation> glow(const std::string& name, float x, float y, float seconds) {
    auto track = track_at(name, x, y, seconds);
    track->m_visibility.add_key(true, 0.0f);
    add_fade(*track, 0.0f, seconds / 2, 0.3f, 1.0f);
    add_fade(*track, seconds / 2, seconds, 1.0f, 0.3f);
    auto animation = animation_named(name);
    animation->m_tracks = {track};
    return animation;
}

// "flare2" also flashes on a copy of itself further along the sea.
std::shared_ptr<Animation> flare2() {
    auto animation = glow("flare2", k_flares[1].x, k_flares[1].y, 1.5f);
    auto copy = track_at("flare2$1", k_flares[1].x + 160.0f, k_flares[1].y - 30.0f, 1.5f);
    copy->m_visibility.add_key(true, 0.0f);
    add_fade(*copy, 0.0f, 0.75f, 0.0f, 1.0f);
    add_fade(*copy, 0.75f, 1.5f, 1.0f, 0.0f);
    animation->m_tracks.push_back(copy);
    return animation;
}

// The ship sails a little way and back, with a second, farther ship on the horizon.
std::shared_ptr<Animation> ship() {
    constexpr float seconds = 6.0f;
    auto animation = animation_named("ship");
    auto near = track_at("ship", k_ship_x, k_ship_y, seconds);
    auto far = track_at("ship$1", 420.0f, 330.0f, seconds);
    for (const auto& [track, x, y, reach] :
         {std::tuple{near, float(k_ship_x), float(k_ship_y), 120.0f}, std::tuple{far, 420.0f, 330.0f, -60.0f}}) {
        auto place = mathematics::Matrix4x4<float>::identity();
        place.e41 = x + reach;
        place.e42 = y;
        track->m_transformation.add_key(place, seconds / 2);
        place.e41 = x;
        track->m_transformation.add_key(place, seconds);
        track->m_visibility.add_key(true, 0.0f);
        track->m_diffuse_color.add_key(Colour(1, 1, 1, 1), 0.0f);
        animation->m_tracks.push_back(track);
    }
    return animation;
}

// The intro's scene: the sky the background animation breathes, one story picture per frame
// (all hidden until their frame shows them), and the lamp that frame 3 shows twice.
constexpr const char* k_captions[] = {
    "Rome, autumn. A letter arrives.", "The seal of a forgotten order.", "Two lamps in the cloister window.",
    "A riddle carved in old stone.",   "Mara Vesk takes the case.",
};

LayerFileArt intro_scene() {
    LayerFileArt file{"intro_new", k_screen_width, k_screen_height, {}};
    file.layers.push_back({"sky", 0, 0, k_screen_width, k_screen_height,
                           [](cairo_t* cr, double w, double h) { fill_rectangle(cr, 0, 0, w, h, k_sky); }});
    for (int n = 1; n <= 5; ++n) {
        const std::string caption = k_captions[n - 1];
        file.layers.push_back({"picture_" + std::to_string(n), 162, 134, 700, 500,
                               [caption, n](cairo_t* cr, double w, double h) {
                                   paper_panel(cr, w, h, 16, "Chapter of the past, " + std::to_string(n), 30);
                                   centred_text(cr, caption, w / 2, h / 2 + 20, 30, k_ink);
                               }});
    }
    file.layers.push_back({"lamp", 300, 520, 60, 60, star_of(k_highlight)});
    return file;
}

std::shared_ptr<Animation> intro_background() {
    auto animation = glow("sky", 0.0f, 0.0f, 4.0f);
    animation->set_id(animation_named("intro_new")->resource_id());
    return animation;
}

// Frame n: its picture fades in, stays and is gone at the frame's end; frame 3 also lights the
// lamp and a copy of it.
std::shared_ptr<Animation> intro_frame(int n) {
    const float t = k_intro_frame_seconds;
    auto picture = track_at("picture_" + std::to_string(n), 162.0f, 134.0f, t);
    picture->m_visibility.add_key(true, 0.0f);
    picture->m_visibility.add_key(false, t);
    add_fade(*picture, 0.0f, 0.4f, 0.0f, 1.0f);
    auto animation = animation_named("intro_new_" + std::to_string(n));
    animation->m_tracks = {picture};
    if (n == 3) {
        for (const auto& [name, x] : {std::pair{"lamp", 300.0f}, std::pair{"lamp$1", 664.0f}}) {
            auto lamp = track_at(name, x, 520.0f, t);
            lamp->m_visibility.add_key(true, 0.0f);
            lamp->m_visibility.add_key(false, t);
            lamp->m_diffuse_color.add_key(Colour(1, 1, 1, 1), 0.0f);
            animation->m_tracks.push_back(lamp);
        }
    }
    return animation;
}

// The border around the intro; its middle is open.
LayerFileArt intro_frame_overlay() {
    LayerFileArt file{"frame", k_screen_width, k_screen_height, {}};
    file.layers.push_back({"border", 0, 0, k_screen_width, k_screen_height, [](cairo_t* cr, double w, double h) {
                               cairo_set_line_width(cr, 40);
                               set_colour(cr, k_frame);
                               cairo_rectangle(cr, 20, 20, w - 40, h - 40);
                               cairo_stroke(cr);
                           }});
    return file;
}

LayerFileArt skip_layer() {
    LayerFileArt file{"skip_it_intro", k_screen_width, k_screen_height, {}};
    file.layers.push_back({"skip_it -n", 800, 690, 180, 50, button("Skip", k_button)});
    file.layers.push_back({"skip_it -r", 800, 690, 180, 50, button("Skip", k_highlight)});
    return file;
}

}  // namespace

void add_main_menu_and_intro(DataSet& data) {
    add_layer_file(data, main_menu());
    add_animation(data, *glow("roza_vetrov", 40.0f, 330.0f, 4.0f));
    add_animation(data, *glow("flare1", k_flares[0].x, k_flares[0].y, 1.5f));
    add_animation(data, *flare2());
    add_animation(data, *glow("flare3", k_flares[2].x, k_flares[2].y, 1.5f));
    add_animation(data, *ship());

    add_layer_file(data, intro_scene());
    add_animation(data, *intro_background());
    for (int n = 1; n <= 5; ++n)
        add_animation(data, *intro_frame(n));
    add_layer_file(data, intro_frame_overlay());
    add_layer_file(data, skip_layer());
}

}  // namespace orv::demo_data
