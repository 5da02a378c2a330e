// The story's cutscenes: for each record of the game's tables, a painted scene and its animation
// (two for a cutscene of two scenes). One drawing serves every cutscene; the record's location
// music says which place it shows, and its journal entry is named in the caption. Beside them,
// what every cutscene shares: the skip and continue buttons and the black panel's fade.
#include "demo_data/Cutscenes.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/ho_game/ContentTables.h"
#include "orv/low_level_logic/Exception.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "demo_data/AnimationTracks.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"

namespace orv::demo_data {

namespace {

using Colour = image::Color4<float>;
using Draw = std::function<void(cairo_t*, double, double)>;

// Heights are measured down from the top, so the horizon is a y position and anything standing on
// it is drawn at smaller values.
constexpr int k_horizon = 520;
constexpr int k_figure_width = 90;
constexpr int k_figure_height = 150;
constexpr float k_figure_from = 80.0f;
constexpr float k_figure_to = 760.0f;
// This gives 520 - 150 + 20 = 390, so the feet reach 540, 20 pixels below the horizon, and the
// figure walks on the ground and not along its edge.
constexpr float k_figure_y = k_horizon - k_figure_height + 20;
constexpr float k_after_end = 0.5f;  // the animation runs on a little past "default_end"

// The look of one place: its caption, the two ends of the sky's gradient and the flat colour of
// the ground. The caption points at a string literal, so a Place can be copied freely.
struct Place {
    const char* caption;
    Rgba sky_top, sky_bottom, ground;
};

Place place_of(CutscenePlace place) {
    switch (place) {
    case CutscenePlace::street:
        return {"A city street", {0.45, 0.62, 0.82}, {0.86, 0.84, 0.76}, {0.42, 0.42, 0.44}};
    case CutscenePlace::airfield:
        return {"The airfield", {0.30, 0.52, 0.86}, {0.80, 0.88, 0.95}, {0.46, 0.58, 0.34}};
    case CutscenePlace::terminal:
        return {"The terminal", {0.55, 0.70, 0.88}, {0.92, 0.90, 0.84}, {0.62, 0.60, 0.56}};
    case CutscenePlace::room:
        return {"A quiet room", {0.62, 0.50, 0.38}, {0.78, 0.66, 0.50}, {0.40, 0.28, 0.18}};
    case CutscenePlace::forest:
        return {"The forest", {0.46, 0.66, 0.58}, {0.80, 0.86, 0.70}, {0.20, 0.36, 0.18}};
    case CutscenePlace::colombia:
        return {"Colombia", {0.96, 0.60, 0.22}, {0.99, 0.88, 0.52}, {0.60, 0.46, 0.22}};
    case CutscenePlace::castle_night:
        return {"The castle at night", {0.04, 0.06, 0.18}, {0.16, 0.20, 0.40}, {0.10, 0.12, 0.14}};
    case CutscenePlace::train_station:
        return {"The train station", {0.58, 0.62, 0.70}, {0.84, 0.82, 0.80}, {0.36, 0.32, 0.30}};
    case CutscenePlace::sea:
        return {"At sea", {0.20, 0.50, 0.86}, {0.72, 0.86, 0.96}, {0.08, 0.30, 0.58}};
    case CutscenePlace::rain:
        return {"In the rain", {0.30, 0.34, 0.40}, {0.52, 0.56, 0.62}, {0.22, 0.26, 0.30}};
    }
    // Reached only by a value without a case above; it gives an empty caption and black colours. A
    // new place needs a case here, one in draw_landmark and a music entry in place_of_music.
    return {"", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
}

void box(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour) {
    fill_rectangle(cr, x, y, w, h, colour);
}

// cairo_arc draws a line from the current point if there is one, so the path must be empty on
// entry. The fill at the end clears it again, which lets discs and triangles follow each other
// freely.
void disc(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set_colour(cr, colour);
    cairo_fill(cr);
}

void triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
              const Rgba& colour) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
    set_colour(cr, colour);
    cairo_fill(cr);
}

// The landmark that tells the places apart at a glance, standing on the horizon.
void draw_landmark(cairo_t* cr, CutscenePlace place) {
    // y grows downwards, so g - h is the top of something h high that stands on the horizon, and g
    // + h lies on the ground. Within a case, later shapes cover earlier ones.
    const double g = k_horizon;
    const Rgba dark{0.16, 0.16, 0.20};
    const Rgba light{0.96, 0.94, 0.86};
    switch (place) {
    case CutscenePlace::street:
        for (int n = 0; n < 6; ++n) {
            // The remainder varies the heights without random numbers: the first three houses are
            // 150, 203 and 256 high. A step of 165 and a width of 130 leave gaps of 35.
            const double x = 40 + n * 165, h = 150 + (n * 53) % 110;
            box(cr, x, g - h, 130, h, {0.55 + 0.05 * (n % 3), 0.40, 0.34});
            for (int w = 0; w < 3; ++w)
                box(cr, x + 15 + w * 40, g - h + 25, 22, 30, light);
        }
        break;
    case CutscenePlace::airfield:
        // The runway lies below the horizon, which works because backdrop paints the ground before
        // the landmark. The dashes, 6 high at g + 82, sit on its middle line at g + 85.
        box(cr, 0, g + 60, 1024, 50, {0.30, 0.30, 0.32});
        for (int n = 0; n < 10; ++n)
            box(cr, 30 + n * 100, g + 82, 50, 6, light);
        // a plane: fuselage, wings, tail
        box(cr, 560, 200, 300, 36, light);
        triangle(cr, 660, 218, 760, 218, 700, 120, {0.80, 0.82, 0.86});
        triangle(cr, 820, 200, 860, 200, 860, 140, {0.80, 0.82, 0.86});
        break;
    case CutscenePlace::terminal:
        box(cr, 160, g - 230, 700, 230, {0.70, 0.72, 0.76});
        for (int n = 0; n < 9; ++n)
            box(cr, 190 + n * 74, g - 190, 50, 120, {0.36, 0.56, 0.74});
        box(cr, 160, g - 250, 700, 24, dark);
        break;
    case CutscenePlace::room:
        // The light box is the window frame. The three panes leave 15 pixels of it showing around
        // the edge and 10 between them, which makes the bars.
        box(cr, 380, 140, 260, 220, light);
        box(cr, 395, 155, 110, 90, {0.45, 0.65, 0.88});
        box(cr, 515, 155, 110, 90, {0.45, 0.65, 0.88});
        box(cr, 395, 255, 230, 90, {0.45, 0.65, 0.88});
        box(cr, 120, g - 90, 220, 20, {0.30, 0.18, 0.10});
        box(cr, 140, g - 70, 14, 70, {0.30, 0.18, 0.10});
        box(cr, 306, g - 70, 14, 70, {0.30, 0.18, 0.10});
        break;
    case CutscenePlace::forest:
        for (int n = 0; n < 8; ++n) {
            const double x = 60 + n * 125;
            box(cr, x + 26, g - 70, 18, 70, {0.36, 0.24, 0.12});
            // The crown starts 10 pixels below the top of the trunk, so no gap shows between them.
            // Its tip is 230, 260 or 290 above the horizon, in turn.
            triangle(cr, x, g - 60, x + 70, g - 60, x + 35, g - 230 - (n % 3) * 30, {0.12, 0.40, 0.16});
        }
        break;
    case CutscenePlace::colombia:
        disc(cr, 820, 170, 70, {1.0, 0.92, 0.40});
        for (int n = 0; n < 3; ++n) {
            const double x = 120 + n * 230;
            line(cr, x, g, x + 20, g - 220, 16, {0.46, 0.30, 0.14});
            for (int leaf = 0; leaf < 5; ++leaf) {
                // The angles run over the upper half circle in quarter-pi steps. Adding 40 to y
                // makes the leaves droop: the outermost end 40 below the top of the trunk, the
                // middle one 10 above it.
                const double angle = M_PI + leaf * M_PI / 4;
                line(cr, x + 20, g - 220, x + 20 + 90 * std::cos(angle), g - 220 + 50 * std::sin(angle) + 40,
                     10, {0.14, 0.50, 0.18});
            }
        }
        break;
    case CutscenePlace::castle_night:
        disc(cr, 180, 150, 50, {0.94, 0.94, 0.82});
        box(cr, 360, g - 200, 360, 200, {0.22, 0.22, 0.26});
        // The towers stand at both ends of the wall and overlap it by 40 pixels each, so they must
        // be drawn after it. The roofs stick out 10 pixels on either side.
        for (const double x : {320.0, 680.0}) {
            box(cr, x, g - 300, 80, 300, {0.26, 0.26, 0.30});
            triangle(cr, x - 10, g - 300, x + 90, g - 300, x + 40, g - 380, {0.30, 0.20, 0.24});
        }
        for (int n = 0; n < 4; ++n)
            box(cr, 420 + n * 80, g - 150, 24, 40, {0.96, 0.80, 0.30});
        break;
    case CutscenePlace::train_station:
        box(cr, 0, g - 40, 1024, 40, {0.50, 0.46, 0.42});
        box(cr, 120, g - 200, 700, 130, {0.56, 0.14, 0.12});
        for (int n = 0; n < 7; ++n)
            box(cr, 150 + n * 95, g - 180, 60, 50, light);
        // The wheels come last because they overlap both neighbours: they reach from g - 84 to g -
        // 36, over the carriage's lower edge at g - 70 and the platform's top at g - 40.
        for (int n = 0; n < 6; ++n)
            disc(cr, 180 + n * 120, g - 60, 24, dark);
        break;
    case CutscenePlace::sea:
        for (int row = 0; row < 4; ++row)
            for (int n = 0; n < 12; ++n)
                line(cr, n * 90 + row * 30, g + 30 + row * 50, n * 90 + row * 30 + 50, g + 22 + row * 50, 5,
                     light);
        triangle(cr, 600, g - 20, 800, g - 20, 760, g + 20, {0.40, 0.22, 0.10});
        triangle(cr, 690, g - 30, 690, g - 200, 780, g - 30, light);
        break;
    case CutscenePlace::rain:
        for (int n = 0; n < 4; ++n)
            disc(cr, 150 + n * 240, 130, 90, {0.40, 0.42, 0.46});
        for (int n = 0; n < 60; ++n) {
            // Multiplying and taking the remainder scatters the drops but gives the same picture
            // on every run: drop 11 starts at x = 1067 % 1024 = 43 and y = 200 + 583 % 300 = 483.
            const double x = (n * 97) % 1024, y = 200 + (n * 53) % 300;
            line(cr, x, y, x - 12, y + 40, 2, {0.80, 0.86, 0.94});
        }
        break;
    }
}

// The place is captured by value because the returned function runs after this call has ended. The
// landmark is painted last, over both sky and ground.
Draw backdrop(CutscenePlace where) {
    return [where](cairo_t* cr, double w, double h) {
        const Place place = place_of(where);
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, k_horizon);
        cairo_pattern_add_color_stop_rgb(sky, 0, place.sky_top.r, place.sky_top.g, place.sky_top.b);
        cairo_pattern_add_color_stop_rgb(sky, 1, place.sky_bottom.r, place.sky_bottom.g, place.sky_bottom.b);
        cairo_rectangle(cr, 0, 0, w, k_horizon);
        cairo_set_source(cr, sky);
        cairo_fill(cr);
        // cairo_set_source holds its own reference to the pattern, so this gives up only ours;
        // without it each drawing would leak one.
        cairo_pattern_destroy(sky);
        fill_rectangle(cr, 0, k_horizon, w, h - k_horizon, place.ground);
        draw_landmark(cr, where);
    };
}

// A person in a long coat, seen from the side.
void draw_figure(cairo_t* cr, double w, double h) {
    // The parts overlap so that no gaps show: the head ends at y = 34 and the coat starts at 30,
    // and the shoes begin 4 pixels above the hem. Widths and heights follow the layer's size, but
    // the head is fixed.
    const Rgba coat{0.12, 0.10, 0.14};
    disc(cr, w / 2, 18, 16, {0.86, 0.70, 0.56});
    triangle(cr, w / 2, 30, 8, h - 20, w - 8, h - 20, coat);
    box(cr, w / 2 - 18, h - 24, 12, 24, coat);
    box(cr, w / 2 + 6, h - 24, 12, 24, coat);
}

// Draws a sheet of paper with one large line in the middle, or with two smaller lines when
// `second` is given. Both strings are copied into the returned function, so the caller's may go
// away.
Draw words_on_paper(std::string first, std::string second) {
    return [first, second](cairo_t* cr, double w, double h) {
        // The 3-pixel inset leaves room for the frame: half of the 4-pixel stroke falls outside
        // the path, and a smaller inset would let the layer's edge cut it off.
        rounded_rectangle(cr, 3, 3, w - 6, h - 6, 12);
        set_colour(cr, {k_paper.r, k_paper.g, k_paper.b, 0.92});
        // Filling with "preserve" keeps the path, which the stroke below needs for the frame.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        set_colour(cr, k_frame);
        cairo_stroke(cr);
        if (second.empty()) {
            centred_text(cr, first, w / 2, h / 2, 40, k_ink);
            return;
        }
        centred_text(cr, first, w / 2, h * 0.32, 28, k_ink);
        centred_text(cr, second, w / 2, h * 0.70, 22, k_caption);
    };
}

// The place a cutscene shows, told by the music of its location.
CutscenePlace place_of_music(const std::string& music) {
    // Names are compared whole, so a second piece of music for a place needs its own entry, as the
    // sea has. Music without an entry throws, and since add_cutscenes doesn't catch it, the whole
    // build stops and names the missing file.
    struct Entry {
        const char* music;
        CutscenePlace place;
    };
    static const Entry places[] = {
        {"street_0.ogg", CutscenePlace::street},
        {"airfield_0.ogg", CutscenePlace::airfield},
        {"terminal_0.ogg", CutscenePlace::terminal},
        {"room_0.ogg", CutscenePlace::room},
        {"forest_0.ogg", CutscenePlace::forest},
        {"colombia_0.ogg", CutscenePlace::colombia},
        {"castle_night_0.ogg", CutscenePlace::castle_night},
        {"train_station_0.ogg", CutscenePlace::train_station},
        {"sea_0.ogg", CutscenePlace::sea},
        {"sea_1.ogg", CutscenePlace::sea},
        {"rain_0.ogg", CutscenePlace::rain},
    };
    for (const Entry& entry : places)
        if (music == entry.music)
            return entry.place;
    throw Exception(MessageFormat("no place is drawn for the cutscene music \"" + music + "\""));
}

// "cutscene12" is titled "Cutscene 12", its second scene "cutscene12_1" "Cutscene 12, scene 2";
// "grail" is written "Grail".
std::string capitalised(std::string text) {
    // The check keeps text[0] from being written in an empty string, which a record without a
    // journal entry may pass. The cast to unsigned char is needed because std::toupper is
    // undefined for negative values.
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string title_of(const std::string& layer) {
    // Cuts off the first eight characters without checking them, so the name must start with
    // "cutscene". For "cutscene12_1" this leaves "12_1": the part before the underscore is the
    // number, and the 1 after it, counted from zero, becomes scene 2. What follows an underscore
    // must start with digits or std::stoi throws.
    const std::string number = layer.substr(std::string("cutscene").size());
    const std::size_t part = number.find('_');
    if (part == std::string::npos)
        return "Cutscene " + number;
    return "Cutscene " + number.substr(0, part) + ", scene " +
           std::to_string(std::stoi(number.substr(part + 1)) + 1);
}

constexpr float k_fade_seconds = 0.5f;  // the black panel clears

// The black panel over the cutscene: opaque at 0, clear at the end. Played forward when the
// cutscene comes, backward when it ends.
std::shared_ptr<base_game::Animation> fade_to_black() {
    // The track lasts exactly as long as the fade, so the animation ends at the moment the panel
    // is clear.
    auto track = track_at("control", 0.0f, 0.0f, k_fade_seconds);
    add_fade(*track, 0.0f, k_fade_seconds, 1.0f, 0.0f);
    auto animation = animation_named("fade_to_black");
    animation->m_tracks = {track};
    return animation;
}

// A button's hit area "<base> -n" and its highlight "<base> -r" over it, at the bottom right.
LayerFileArt button_layer(const std::string& file_name, const std::string& base, const std::string& label) {
    LayerFileArt file{file_name, k_screen_width, k_screen_height, {}};
    // Both layers get the same rectangle, so the highlight covers the normal face exactly; only
    // the colour differs. For the base "skip_it" they are named "skip_it -n" and "skip_it -r". The
    // label is copied into each drawing.
    for (const auto& [mark, face] : {std::pair{"-n", k_button}, std::pair{"-r", k_highlight}})
        file.layers.push_back(
            {base + " " + mark, 800, 690, 180, 50, [label, face](cairo_t* cr, double w, double h) {
                 button_face(cr, 2, 2, w - 4, h - 4, face);
                 centred_text(cr, label, w / 2, h / 2, 24, k_ink);
             }});
    return file;
}

}  // namespace

// Builds the still picture. The layer names and their top left corners appear again in the tracks
// of cutscene_animation, so a layer that is renamed or moved here must be changed there too.
LayerFileArt cutscene_scene(const CutsceneArt& art) {
    const std::string caption = place_of(art.place).caption;
    LayerFileArt file{art.layer, k_screen_width, k_screen_height, {}};
    file.layers.push_back({"background", 0, 0, k_screen_width, k_screen_height, backdrop(art.place)});
    file.layers.push_back({"figure", static_cast<int>(k_figure_from), static_cast<int>(k_figure_y),
                           k_figure_width, k_figure_height, draw_figure});
    file.layers.push_back({"title", 262, 40, 500, 80, words_on_paper(art.title, "")});
    // Without a journal entry the second line is empty, and words_on_paper then shows the place
    // alone, larger and centred.
    file.layers.push_back(
        {"caption", 232, 580, 560, 96,
         words_on_paper(caption, art.journal.empty() ? "" : "New in the journal: " + art.journal)});
    return file;
}

// Times the scene in shares of art.seconds, so a longer cutscene stretches everything. With 10
// seconds the title fades in until 4, the caption from 4 to 7, and the figure arrives at 10, while
// the tracks last until 10.5.
std::shared_ptr<base_game::Animation> cutscene_animation(const CutsceneArt& art) {
    const float length = art.seconds + k_after_end;
    // A track without colour keys draws its control fully transparent: the scene and the
    // walking figure need their white key.
    auto background_track = track_at("background", 0.0f, 0.0f, length);
    background_track->m_visibility.add_key(true, 0.0f);
    background_track->m_diffuse_color.add_key(Colour(1, 1, 1, 1), 0.0f);
    auto title = track_at("title", 262.0f, 40.0f, length);
    title->m_visibility.add_key(true, 0.0f);
    add_fade(*title, 0.0f, 0.4f * art.seconds, 0.0f, 1.0f);
    auto figure = track_at("figure", k_figure_from, k_figure_y, length);
    figure->m_visibility.add_key(true, 0.0f);
    figure->m_diffuse_color.add_key(Colour(1, 1, 1, 1), 0.0f);
    // e41 and e42 hold the x and y of a translation. This key is where the walk ends; the start
    // was given to track_at above. Both use k_figure_y, so the figure moves level, 680 pixels to
    // the right.
    auto walked = mathematics::Matrix4x4<float>::identity();
    walked.e41 = k_figure_to;
    walked.e42 = k_figure_y;
    figure->m_transformation.add_key(walked, art.seconds);
    auto caption = track_at("caption", 232.0f, 580.0f, length);
    // The caption is hidden until its fade begins. The second visibility key and the start of the
    // fade use the same time, so change them together.
    caption->m_visibility.add_key(false, 0.0f);
    caption->m_visibility.add_key(true, 0.4f * art.seconds);
    add_fade(*caption, 0.4f * art.seconds, 0.7f * art.seconds, 0.0f, 1.0f);

    auto animation = animation_named(art.animation);
    animation->m_tracks = {background_track, figure, title, caption};
    // "default_end" is set at art.seconds and not at the end of the tracks, so k_after_end of
    // animation still follows it.
    animation->m_markers = {{0.0f, "default"}, {art.seconds, "default_end"}};
    return animation;
}

// Makes the picture and its animation from the same art, which keeps the two in step.
void add_cutscene(DataSet& data, const CutsceneArt& art) {
    add_layer_file(data, cutscene_scene(art));
    add_animation(data, *cutscene_animation(art));
}

// Goes through the scenario table and adds one or two scenes for each record. The pieces that all
// cutscenes share are added once, after the loop.
void add_cutscenes(DataSet& data) {
    for (const ho_game::ScenarioRow& row : ho_game::scenario_rows()) {
        const ho_game::ScenarioDesc& record = row.scenario;
        CutsceneArt art;
        art.place = place_of_music(record.location_music);
        art.journal = capitalised(record.journal_entry);
        art.layer = record.layer;
        art.animation = record.animation;
        art.title = title_of(record.layer);
        add_cutscene(data, art);
        // An empty second layer means a cutscene of one scene. Otherwise the same art is used
        // again with a new layer, animation and title, so both scenes show the same place and the
        // same journal line.
        if (!record.second_layer.empty()) {
            art.layer = record.second_layer;
            art.animation = record.second_animation;
            art.title = title_of(record.second_layer);
            add_cutscene(data, art);
        }
    }
    add_animation(data, *fade_to_black());
    add_layer_file(data, button_layer("skip_it_cutscene", "skip_it", "Skip"));
    add_layer_file(data, button_layer("continue_button", "continue", "Continue"));
}

}  // namespace orv::demo_data
