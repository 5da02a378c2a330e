// The DNA board levels: the leather table and the board's background with its hidden photos,
// the hexagonal empty position, the four bead kinds, the cell's looks, the four effects that
// run over the board, the link arrows and target frame of the chain preview, and the help
// panel. The level music comes with the shared level data.
#include "demo_data/DNALevels.h"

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

namespace orv::demo_data {

namespace {

using Colour = image::Color4<float>;
using Matrix = mathematics::Matrix4x4<float>;

constexpr double k_pi = std::numbers::pi;

// The board as the level places it: positions 44 pixels apart from (320, 110), even columns
// half a cell lower, so the board covers about (298, 88) to (738, 550) of the plane.
constexpr int k_board_x = 286, k_board_y = 76, k_board_w = 466, k_board_h = 488;
// The level draws its effects this far to the right of where their tracks put them.
constexpr float k_effect_shift = 190.0f;

const Rgba k_glass{0.12, 0.18, 0.24};
const Rgba k_hex{0.55, 0.66, 0.74, 0.55};

// The bead of kind `kind` (0 for the first) filling a `w` x `h` canvas, in its own colour and shape.
void draw_bead(cairo_t* cr, double w, double h, int kind) {
    const Rgba colours[] = {k_close, k_caption, k_mark, k_highlight};
    const double r = std::min(w, h) / 2 - 2, cx = w / 2, cy = h / 2;
    switch (kind) {
    case 0:  // round
        cairo_arc(cr, cx, cy, r, 0, 2 * k_pi);
        break;
    case 1:  // square
        rounded_rectangle(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.3);
        break;
    case 2:  // triangle
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r * 0.95, cy + r * 0.75);
        cairo_line_to(cr, cx - r * 0.95, cy + r * 0.75);
        cairo_close_path(cr);
        break;
    default:  // diamond
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r, cy);
        cairo_line_to(cr, cx, cy + r);
        cairo_line_to(cr, cx - r, cy);
        cairo_close_path(cr);
        break;
    }
    set_colour(cr, colours[kind % 4]);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set_colour(cr, k_ink);
    cairo_stroke(cr);
}

// A regular hexagon with flat top and bottom, filling the width of a `w` x `h` canvas less `inset`.
void hexagon(cairo_t* cr, double w, double h, double inset) {
    const double r = w / 2 - inset;
    for (int corner = 0; corner < 6; ++corner) {
        const double a = k_pi / 3 * corner;
        cairo_line_to(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a));
    }
    cairo_close_path(cr);
}


// A framed photo of a double helix, hidden until the level reveals it.
LayerArt photo(const std::string& name, int x, int y, const std::string& caption) {
    LayerArt art{name, x, y, 220, 160, [caption](cairo_t* cr, double w, double h) {
                     fill_rectangle(cr, 0, 0, w, h, k_paper);
                     fill_rectangle(cr, 10, 10, w - 20, h - 44, k_glass);
                     for (int strand = 0; strand < 2; ++strand) {
                         for (double x = 14; x < w - 14; x += 2) {
                             const double y = (h - 34) / 2 + 34 * std::sin((x / 26) + strand * k_pi);
                             cairo_line_to(cr, x, y);
                         }
                         cairo_set_line_width(cr, 3);
                         set_colour(cr, strand == 0 ? k_highlight : k_mark);
                         cairo_stroke(cr);
                     }
                     centred_text(cr, caption, w / 2, h - 17, 16, k_ink);
                 }};
    art.hidden = true;
    return art;
}

LayerFileArt dna_background() {
    LayerFileArt file{"dna_background", k_screen_width, k_screen_height, {}};
    file.layers.push_back({"board", k_board_x, k_board_y, k_board_w, k_board_h, [](cairo_t* cr, double w, double h) {
                               rounded_rectangle(cr, 2, 2, w - 4, h - 4, 16);
                               set_colour(cr, k_glass);
                               cairo_fill_preserve(cr);
                               cairo_set_line_width(cr, 4);
                               set_colour(cr, k_frame_light);
                               cairo_stroke(cr);
                           }});
    file.layers.push_back({"title", k_board_x, 20, k_board_w, 48, [](cairo_t* cr, double w, double h) {
                               centred_text(cr, "Link six of a kind", w / 2, h / 2, 26, k_paper);
                           }});
    // Three photo places on the right; the last place holds the photo of the level's third stage.
    file.layers.push_back(photo("stage1", 780, 90, "Stage one"));
    file.layers.push_back(photo("stage2", 780, 280, "Stage two"));
    for (int level = 1; level <= 3; ++level)
        file.layers.push_back(photo("stage3_" + std::to_string(level), 780, 470, "Sample " + std::to_string(level)));
    return file;
}

LayerFileArt dna_empty_cell() {
    return {"dna_empty_cell", 44, 44, {{"empty_cell", 0, 0, 44, 44, [](cairo_t* cr, double w, double h) {
                                            hexagon(cr, w, h, 1.5);
                                            set_colour(cr, k_hex);
                                            cairo_fill_preserve(cr);
                                            cairo_set_line_width(cr, 1.5);
                                            set_colour(cr, k_frame_light);
                                            cairo_stroke(cr);
                                        }}}};
}

// A track that keeps its control shown, white and without additive colour, at `x`, `y`.
std::shared_ptr<base_game::HierarchyAnimationTrack> shown_track(const std::string& name, float x, float y,
                                                                float length) {
    auto track = track_at(name, x, y, length);
    track->m_visibility.add_key(true, 0.0f);
    return track;
}

// "dna_cell", track "control": the cell fades in from nothing ("start_appear") to its resting
// look ("did_appear"), lights up under the cursor ("did_activated") and, on its own, shows the
// faint look of a ghost on a previewed route ("pathway"). The track keeps the cell centred on
// its position.
std::shared_ptr<base_game::Animation> dna_cell() {
    constexpr float k_appear = 0.3f, k_lit = 0.5f, k_ghost = 0.8f;
    auto control = shown_track("control", 0, 0, k_ghost);
    add_fade(*control, 0.0f, k_appear, 0.0f, 1.0f);
    add_fade(*control, k_lit + 0.01f, k_ghost, 1.0f, 0.35f);
    for (int step = 0; step <= 4; ++step) {
        const float u = step / 4.0f;
        control->m_ambient_color.add_key(Colour(0.35f * u, 0.35f * u, 0.35f * u, 0), k_appear + (k_lit - k_appear) * u);
    }
    control->m_ambient_color.add_key(Colour(0, 0, 0, 0), k_lit + 0.01f);
    auto made = animation_named("dna_cell");
    made->m_tracks = {control};
    made->m_markers.insert(made->m_markers.end(),
                           {{0.0f, "start_appear"}, {k_appear, "did_appear"}, {k_lit, "did_activated"}, {k_ghost, "pathway"}});
    return made;
}

// One spark of an effect: where its track places it (before the level's shift to the right),
// when it flares up and how far it drifts.
struct Spark {
    float x, y;
    float start, end;  // seconds
    float dx, dy;      // pixels over its life
};

struct Effect {
    const char* name;
    float length;  // seconds
    int size;      // spark picture, pixels
    Rgba colour;
    std::vector<Spark> sparks;
};

// The effect's layer file (sparks hidden until their tracks show them) and its animation.
void add_effect(DataSet& data, const Effect& effect) {
    LayerFileArt file{effect.name, k_screen_width, k_screen_height, {}};
    auto made = animation_named(effect.name);
    int index = 0;
    for (const Spark& spark : effect.sparks) {
        const std::string name = "spark_" + std::to_string(index++);
        const Rgba colour = effect.colour;
        LayerArt art{name, static_cast<int>(spark.x + k_effect_shift), static_cast<int>(spark.y), effect.size,
                     effect.size, [colour](cairo_t* cr, double w, double h) { star(cr, w, h, colour); }};
        art.hidden = true;
        file.layers.push_back(art);

        auto track = track_at(name, spark.x, spark.y, effect.length);
        auto moved = Matrix::identity();
        moved.e41 = spark.x + spark.dx;
        moved.e42 = spark.y + spark.dy;
        track->m_transformation.add_key(moved, effect.length);
        track->m_visibility.add_key(false, 0.0f);
        track->m_visibility.add_key(true, spark.start);
        track->m_visibility.add_key(false, spark.end);
        const float middle = (spark.start + spark.end) / 2;
        add_fade(*track, spark.start, middle, 0.2f, 1.0f);
        add_fade(*track, middle, spark.end, 1.0f, 0.0f);
        made->m_tracks.push_back(track);
    }
    add_layer_file(data, file);
    add_animation(data, *made);
}

// Board positions in the effects' own coordinates (the level shifts them right).
constexpr float k_centre_x = 518.0f - k_effect_shift, k_centre_y = 320.0f;

std::vector<Spark> burst(int count, float radius, float length) {
    std::vector<Spark> sparks;
    for (int i = 0; i < count; ++i) {
        const float a = 2 * static_cast<float>(k_pi) * i / count;
        sparks.push_back({k_centre_x, k_centre_y, 0.0f, length, radius * std::cos(a), radius * std::sin(a)});
    }
    return sparks;
}

std::vector<Effect> effects() {
    return {
        // "click": a quick ring of small sparks.
        {"dna_effect_1", 0.35f, 18, k_paper, burst(6, 40, 0.35f)},
        // "chain": a wide burst.
        {"dna_effect_2", 0.9f, 30, k_highlight, burst(10, 200, 0.9f)},
        // The two idle glints over the board's top and bottom.
        {"dna_effect_3", 1.5f, 24, k_paper, {{140, 100, 0.0f, 0.8f, 40, 10}, {420, 110, 0.5f, 1.5f, -30, 20}}},
        {"dna_effect_4", 2.0f, 28, k_highlight,
         {{160, 520, 0.0f, 1.0f, 30, -20}, {300, 530, 0.6f, 1.6f, 0, -40}, {460, 500, 1.0f, 2.0f, -30, -10}}},
    };
}

// "dna_help_links": one link from the middle of a position to each neighbour's middle, all
// hidden; the chain preview shows those that join cells of the chain. The file is centred on the
// position, whose neighbours lie 44 pixels up or down, or 44 to the side and 22 up or down.
LayerFileArt dna_help_links() {
    constexpr int k_size = 104, k_middle = k_size / 2, k_pad = 5;
    struct Link {
        const char* name;
        int dx, dy;
    };
    const Link links[] = {{"u", 0, -44}, {"d", 0, 44}, {"lu", -44, -22}, {"ru", 44, -22}, {"ld", -44, 22}, {"rd", 44, 22}};
    LayerFileArt file{"dna_help_links", k_size, k_size, {}};
    for (const Link& link : links) {
        const int left = k_middle + std::min(0, link.dx) - k_pad;
        const int top = k_middle + std::min(0, link.dy) - k_pad;
        const int w = std::abs(link.dx) + 2 * k_pad, h = std::abs(link.dy) + 2 * k_pad;
        const double x0 = k_middle - left, y0 = k_middle - top;
        const double x1 = x0 + link.dx, y1 = y0 + link.dy;
        LayerArt art{link.name, left, top, w, h, [x0, y0, x1, y1](cairo_t* cr, double, double) {
                         line(cr, x0, y0, x1, y1, 5, k_highlight);
                         cairo_arc(cr, x1, y1, 4, 0, 2 * k_pi);
                         set_colour(cr, k_highlight);
                         cairo_fill(cr);
                     }};
        art.hidden = true;
        file.layers.push_back(art);
    }
    return file;
}

// "dna_help_cell": the frame the chain preview puts on the target position.
LayerFileArt dna_help_cell() {
    return {"dna_help_cell", 52, 52, {{"frame", 0, 0, 52, 52, [](cairo_t* cr, double w, double h) {
                                          hexagon(cr, w, h, 2);
                                          cairo_set_line_width(cr, 3);
                                          set_colour(cr, k_highlight);
                                          cairo_stroke(cr);
                                      }}}};
}

// "help_dna": the advice over the top three rows of the items panel, which the level keeps free.
LayerFileArt help_dna() {
    return {"help_dna", k_screen_width, k_screen_height,
            {{"help_dna", 5, 150, 200, 144, [](cairo_t* cr, double w, double h) {
                  paper_panel(cr, w, h, 10, "HELP", 18);
                  centred_text(cr, "Move beads to link", w / 2, h * 0.45, 13, k_ink);
                  centred_text(cr, "six or more of a kind", w / 2, h * 0.6, 13, k_ink);
                  centred_text(cr, "Form the chains below", w / 2, h * 0.78, 13, k_ink);
              }}}};
}

}  // namespace

LayerFileArt dna_bead_row(const std::string& name, int size) {
    const char* const kinds[] = {"cell_a", "cell_b", "cell_c", "cell_d"};
    LayerFileArt file{name, 4 * size, size, {}};
    for (int kind = 0; kind < 4; ++kind)
        file.layers.push_back({kinds[kind], kind * size, 0, size, size,
                               [kind](cairo_t* cr, double w, double h) { draw_bead(cr, w, h, kind); }});
    return file;
}

void add_dna_levels(DataSet& data) {
    add_layer_file(data, dna_background());
    add_layer_file(data, dna_empty_cell());
    add_layer_file(data, dna_bead_row("dna_cells", 40));
    add_animation(data, *dna_cell());
    for (const Effect& effect : effects())
        add_effect(data, effect);
    add_layer_file(data, dna_help_links());
    add_layer_file(data, dna_help_cell());
    add_layer_file(data, help_dna());
}

}  // namespace orv::demo_data
