// The three stand-alone mini-games of the second screens: the sea chart the player puts together
// on the yacht, the rings turned until one emblem shows whole, and the statue rebuilt from its
// pieces. Each has its scene, its help panel and the animations and sounds it plays.
#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "demo_data/AnimationTracks.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"
#include "demo_data/MiniGameArt.h"
#include "demo_data/SoundWriter.h"

namespace orv::demo_data {

namespace {

using Matrix = mathematics::Matrix4x4<float>;

const Rgba k_sea{0.42, 0.66, 0.82};
const Rgba k_land{0.55, 0.70, 0.38};
const Rgba k_stone{0.72, 0.70, 0.66};
const Rgba k_stone_dark{0.46, 0.44, 0.42};

// --- The sea chart --------------------------------------------------------------------------

constexpr int k_chart_x = 420, k_chart_y = 200;  // where the whole chart lies, scene pixels
constexpr int k_chart_w = 400, k_chart_h = 300;

// The whole chart on a canvas whose origin is the chart's (`dx`, `dy`): sea, grid, an island
// and a dotted route, so that every quarter shows something of each.
void draw_chart(cairo_t* cr, double dx, double dy) {
    cairo_save(cr);
    cairo_translate(cr, -dx, -dy);
    fill_rectangle(cr, 0, 0, k_chart_w, k_chart_h, k_sea);
    for (int x = 50; x < k_chart_w; x += 50)
        line(cr, x, 0, x, k_chart_h, 1, k_frame_light);
    for (int y = 50; y < k_chart_h; y += 50)
        line(cr, 0, y, k_chart_w, y, 1, k_frame_light);
    cairo_move_to(cr, 140, 100);
    cairo_curve_to(cr, 215, 50, 300, 90, 275, 160);
    cairo_curve_to(cr, 258, 215, 165, 232, 132, 183);
    cairo_close_path(cr);
    set_colour(cr, k_land);
    cairo_fill(cr);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 25, 275);
    cairo_curve_to(cr, 100, 208, 133, 266, 216, 250);
    cairo_curve_to(cr, 300, 233, 350, 166, 375, 33);
    cairo_set_line_width(cr, 3);
    set_colour(cr, k_close);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    centred_text(cr, "SEA CHART", 200, 26, 20, k_ink);
    cairo_rectangle(cr, 1, 1, k_chart_w - 2, k_chart_h - 2);
    cairo_set_line_width(cr, 2);
    set_colour(cr, k_frame);
    cairo_stroke(cr);
    cairo_restore(cr);
}

struct ChartPiece {
    const char* key;
    int col, row;  // the quarter of the chart
    int x, y;      // where it lies at the start
};

const ChartPiece k_chart_pieces[] = {{"chart_nw", 0, 0, 215, 520},
                                     {"chart_ne", 1, 0, 215, 20},
                                     {"chart_sw", 0, 1, 600, 525},
                                     {"chart_se", 1, 1, 480, 20}};

LayerFileArt yacht_scene() {
    constexpr int w = k_chart_w / 2, h = k_chart_h / 2;
    LayerFileArt file{"yacht_minigame", k_screen_width, k_screen_height, {}};
    // Where the chart goes: a dashed frame around its four quarters.
    file.layers.push_back({"$chart_frame", k_chart_x - 6, k_chart_y - 6, k_chart_w + 12, k_chart_h + 12,
                           [](cairo_t* cr, double fw, double fh) {
                               const double dash[] = {10, 6};
                               cairo_set_dash(cr, dash, 2, 0);
                               cairo_set_line_width(cr, 3);
                               set_colour(cr, k_paper);
                               cairo_rectangle(cr, 3, 3, fw - 6, fh - 6);
                               cairo_move_to(cr, fw / 2, 3);
                               cairo_line_to(cr, fw / 2, fh - 3);
                               cairo_move_to(cr, 3, fh / 2);
                               cairo_line_to(cr, fw - 3, fh / 2);
                               cairo_stroke(cr);
                           }});
    for (const ChartPiece& piece : k_chart_pieces)
        file.layers.push_back({std::string("#") + piece.key, k_chart_x + piece.col * w,
                               k_chart_y + piece.row * h, w, h, [](cairo_t* cr, double ow, double oh) {
                                   cairo_rectangle(cr, 2, 2, ow - 4, oh - 4);
                                   cairo_set_line_width(cr, 4);
                                   set_colour(cr, k_highlight);
                                   cairo_stroke(cr);
                               }});
    for (const ChartPiece& piece : k_chart_pieces) {
        const double dx = piece.col * w, dy = piece.row * h;
        file.layers.push_back({std::string("!") + piece.key, piece.x, piece.y, w, h,
                               [dx, dy](cairo_t* cr, double, double) { draw_chart(cr, dx, dy); }});
    }
    file.layers.push_back({"$compass", 905, 20, 100, 100, [](cairo_t* cr, double cw, double ch) {
                               star(cr, cw, ch, k_caption);
                               centred_text(cr, "N", cw / 2, 8, 12, k_ink);
                           }});
    file.layers.push_back(
        {"$yacht", k_chart_x + 10, k_chart_y + 235, 60, 50, [](cairo_t* cr, double yw, double yh) {
             cairo_move_to(cr, 4, yh * 0.7);
             cairo_line_to(cr, yw - 4, yh * 0.7);
             cairo_line_to(cr, yw - 14, yh - 2);
             cairo_line_to(cr, 14, yh - 2);
             cairo_close_path(cr);
             set_colour(cr, k_frame);
             cairo_fill(cr);
             cairo_move_to(cr, yw / 2, 2);
             cairo_line_to(cr, yw / 2, yh * 0.65);
             cairo_line_to(cr, 8, yh * 0.65);
             cairo_close_path(cr);
             set_colour(cr, k_paper);
             cairo_fill_preserve(cr);
             cairo_set_line_width(cr, 1.5);
             set_colour(cr, k_ink);
             cairo_stroke(cr);
         }});
    return file;
}

// "yacht_minigame": once the chart is whole the yacht appears and sails the route in a second.
// Only the "$" layers have tracks: the level carries each piece's picture at (0, 0) inside its
// draggable control, where a track of the piece's name would move it off its place.
std::shared_ptr<base_game::Animation> yacht_end_animation() {
    constexpr float k_length = 1.0f;
    auto compass = track_at("$compass", 905, 20, k_length);
    auto yacht = track_at("$yacht", k_chart_x + 10, k_chart_y + 235, k_length);
    Matrix arrived = Matrix::identity();
    arrived.e41 = k_chart_x + 330;
    arrived.e42 = k_chart_y + 10;
    yacht->m_transformation.add_key(arrived, k_length);
    add_fade(*yacht, 0.0f, 0.3f, 0.0f, 1.0f);
    auto animation = animation_named("yacht_minigame");
    animation->m_tracks = {compass, yacht};
    return animation;
}

// --- The rings ------------------------------------------------------------------------------

constexpr double k_ring_cx = 603, k_ring_cy = 387;
constexpr double k_ring_radii[] = {300, 205, 115};  // outer edges, outermost first

// The emblem across every ring: an arrow pointing up with a flag on its right and a red wedge
// under its head, so each ring shows one turn of it only when all point the same way.
void draw_emblem(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, 300, -M_PI / 2 - 0.25, -M_PI / 2 + 0.25);
    cairo_close_path(cr);
    set_colour(cr, Rgba{0.85, 0.35, 0.30, 0.6});
    cairo_fill(cr);
    fill_rectangle(cr, cx - 16, cy - 270, 32, 520, k_frame);
    cairo_move_to(cr, cx, cy - 298);
    cairo_line_to(cr, cx + 45, cy - 230);
    cairo_line_to(cr, cx - 45, cy - 230);
    cairo_close_path(cr);
    set_colour(cr, k_frame);
    cairo_fill(cr);
    fill_rectangle(cr, cx + 16, cy - 60, 220, 36, k_caption);
}

LayerFileArt rings_scene() {
    LayerFileArt file{"round_level", k_screen_width, k_screen_height, {}};
    const int count = static_cast<int>(std::size(k_ring_radii));
    // The rings do not overlap, so their drawing order is free: the middle one comes first, which
    // keeps the first ring of the layer apart from the first ring by name.
    for (const int i : {1, 0, 2}) {
        const double outer = k_ring_radii[i];
        const double inner = i + 1 < count ? k_ring_radii[i + 1] : 0;
        const int size = static_cast<int>(2 * outer);
        file.layers.push_back({"circle_" + std::to_string(i), static_cast<int>(k_ring_cx - outer),
                               static_cast<int>(k_ring_cy - outer), size, size,
                               [outer, inner, i](cairo_t* cr, double, double) {
                                   // The ring alone is opaque, so its mask leaves the hole to the rings
                                   // inside.
                                   cairo_arc(cr, outer, outer, outer - 1, 0, 2 * M_PI);
                                   if (inner > 0) {
                                       cairo_new_sub_path(cr);
                                       cairo_arc_negative(cr, outer, outer, inner, 2 * M_PI, 0);
                                   }
                                   cairo_save(cr);
                                   cairo_clip_preserve(cr);
                                   set_colour(cr, i % 2 == 0 ? k_paper : Rgba{0.90, 0.84, 0.70});
                                   cairo_fill(cr);
                                   draw_emblem(cr, outer, outer);
                                   cairo_restore(cr);
                                   cairo_new_path(cr);
                                   cairo_arc(cr, outer, outer, outer - 2, 0, 2 * M_PI);
                                   cairo_set_line_width(cr, 3);
                                   set_colour(cr, k_stone_dark);
                                   cairo_stroke(cr);
                               }});
    }
    return file;
}

// --- The statue -----------------------------------------------------------------------------

constexpr int k_statue_width = 800;  // the scene lies flush with the screen's right edge

struct StatuePieceArt {
    const char* name;
    const char* placed_suffix;  // the id and prerequisites after the name
    int x, y, w, h;             // its place on the statue
    int loose_x, loose_y;       // where it lies; its held picture is authored there too
};

const StatuePieceArt k_statue_pieces[] = {
    {"torso", "-1", 320, 290, 160, 240, 20, 60},
    {"head", "-2 -1", 355, 165, 90, 120, 620, 480},
    {"arm", "-3 -1", 480, 300, 60, 200, 680, 120},
};

// One piece's shape in a `w` x `h` box: an ellipse for the head, a rounded block otherwise.
void piece_shape(cairo_t* cr, const std::string& name, double w, double h) {
    if (name == "head") {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, w / 2 - 2, h / 2 - 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    } else {
        rounded_rectangle(cr, 2, 2, w - 4, h - 4, std::min(w, h) / 4);
    }
}

void draw_piece(cairo_t* cr, const std::string& name, double w, double h, const Rgba& fill,
                const Rgba& edge) {
    piece_shape(cr, name, w, h);
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    set_colour(cr, edge);
    cairo_stroke(cr);
    centred_text(cr, name, w / 2, h / 2, 13, k_ink);
}

LayerFileArt statue_scene() {
    LayerFileArt file{"statue_level", k_statue_width, k_screen_height, {}};
    file.layers.push_back({"$pedestal", 280, 540, 240, 150, [](cairo_t* cr, double w, double h) {
                               fill_rectangle(cr, 0, 20, w, h - 20, k_stone_dark);
                               fill_rectangle(cr, 20, 0, w - 40, 24, k_stone);
                           }});
    // The statue's outline, so the player sees where the pieces go.
    file.layers.push_back({"$outline", 300, 150, 260, 400, [](cairo_t* cr, double, double) {
                               const double dash[] = {6, 5};
                               cairo_set_dash(cr, dash, 2, 0);
                               cairo_set_line_width(cr, 2);
                               set_colour(cr, k_paper);
                               for (const StatuePieceArt& piece : k_statue_pieces) {
                                   cairo_save(cr);
                                   cairo_translate(cr, piece.x - 300, piece.y - 150);
                                   piece_shape(cr, piece.name, piece.w, piece.h);
                                   cairo_restore(cr);
                               }
                               cairo_stroke(cr);
                           }});
    for (const StatuePieceArt& piece : k_statue_pieces) {
        const std::string name = piece.name;
        file.layers.push_back(
            {"[" + name + "]" + piece.placed_suffix, piece.x, piece.y, piece.w, piece.h,
             [name](cairo_t* cr, double w, double h) { draw_piece(cr, name, w, h, k_stone, k_stone_dark); }});
    }
    for (const StatuePieceArt& piece : k_statue_pieces) {
        const std::string name = piece.name;
        file.layers.push_back(
            {name, piece.loose_x, piece.loose_y, piece.w, piece.h,
             [name](cairo_t* cr, double w, double h) { draw_piece(cr, name, w, h, k_stone_dark, k_ink); }});
        file.layers.push_back(
            {"#" + name, piece.loose_x, piece.loose_y, piece.w, piece.h,
             [name](cairo_t* cr, double w, double h) { draw_piece(cr, name, w, h, k_stone, k_highlight); }});
    }
    // A soft light over the statue; carried pieces pass just below it.
    file.layers.push_back({"$lights", 220, 60, 420, 640, [](cairo_t* cr, double w, double h) {
                               cairo_pattern_t* glow =
                                   cairo_pattern_create_radial(w / 2, h / 3, 10, w / 2, h / 3, w / 2);
                               cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.75, 0.35);
                               cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.75, 0);
                               cairo_set_source(cr, glow);
                               cairo_paint(cr);
                               cairo_pattern_destroy(glow);
                           }});
    return file;
}

// A particle layer of a few motes and its looping animation: each mote rises and fades.
void add_statue_particles(DataSet& data, const std::string& name, int first_x, float seconds,
                          const Rgba& colour) {
    LayerFileArt file{name, k_statue_width, k_screen_height, {}};
    auto animation = animation_named(name);
    for (int i = 0; i < 4; ++i) {
        const std::string mote = "mote_" + std::to_string(i);
        const int x = first_x + 70 * i, y = 600 - 40 * i;
        file.layers.push_back({mote, x, y, 12, 12, [colour](cairo_t* cr, double w, double h) {
                                   cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
                                   set_colour(cr, colour);
                                   cairo_fill(cr);
                               }});
        auto track = track_at(mote, static_cast<float>(x), static_cast<float>(y), seconds);
        Matrix risen = Matrix::identity();
        risen.e41 = static_cast<float>(x + 10);
        risen.e42 = static_cast<float>(y - 120);
        track->m_transformation.add_key(risen, seconds);
        add_fade(*track, 0.0f, seconds, 1.0f, 0.0f);
        animation->m_tracks.push_back(track);
    }
    add_layer_file(data, file);
    add_animation(data, *animation);
}

// --- Sounds ---------------------------------------------------------------------------------

constexpr int k_rate = 22050;

// A dry rustle of paper: a tenth of a second of fading noise.
std::string paper_rustle() {
    std::vector<int16_t> samples = noise(0.12, k_rate, 1, 0.4, 0x9A9E7u);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(samples[i] * (1.0 - static_cast<double>(i) / samples.size()));
    return ogg_vorbis_file(samples, 1, k_rate);
}

}  // namespace

LayerFileArt help_panel(const std::string& name, const std::string& advice) {
    return {name, 210, 280, {{name, 10, 160, 190, 110, [advice](cairo_t* cr, double w, double h) {
                                  paper_panel(cr, w, h, 10, "HELP", 18);
                                  centred_text(cr, advice, w / 2, h * 0.6, 13, k_ink);
                              }}}};
}

std::string stone_knock(double pitch, uint32_t seed) {
    std::vector<int16_t> knock = tone(pitch, 0.15, k_rate, 1, 0.5);
    const std::vector<int16_t> grit = noise(0.15, k_rate, 1, 0.25, seed);
    for (std::size_t i = 0; i < knock.size(); ++i) {
        const double fall = std::exp2(-static_cast<double>(i) / (0.02 * k_rate));
        knock[i] = static_cast<int16_t>((knock[i] + grit[i]) * fall);
    }
    return wave_file(knock, 1, k_rate);
}

void add_map_rings_statue(DataSet& data) {

    add_layer_file(data, yacht_scene());
    add_animation(data, *yacht_end_animation());

    add_layer_file(data, rings_scene());
    add_layer_file(data, help_panel("help_paper_circle", "Turn the rings"));

    add_layer_file(data, statue_scene());
    add_statue_particles(data, "statue_particles_0", 150, 2.0f, k_highlight);
    add_statue_particles(data, "statue_particles_1", 190, 1.5f, k_paper);
    add_layer_file(data, help_panel("help_statue", "Rebuild the statue"));

    data.add_archive_file("sounds", "sounds/paper_piece_0.ogg", paper_rustle());
    data.add_archive_file("sounds", "sounds/statue_piece_4.wav", stone_knock(180.0, 0x570E5u));
}

}  // namespace orv::demo_data
