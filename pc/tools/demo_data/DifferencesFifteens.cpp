// The differences scenes and the fifteen puzzle. A differences scene is one picture drawn twice
// side by side; the right copy lacks four objects, whose loose pieces lie in a tray below, under
// the tray's front edge. The fifteen is a board of numbered stones with the empty cell at the
// bottom left and a note that appears once the stones are in order.
#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/low_level_logic/Exception.h"

#include <string>
#include <vector>

#include "demo_data/AnimationTracks.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/HiddenObjectScenes.h"
#include "demo_data/LayerFiles.h"
#include "demo_data/MiniGameArt.h"

namespace orv::demo_data {

namespace {

using Colour = image::Color4<float>;

// --- The differences ------------------------------------------------------------------------

constexpr int k_margin = 6;                          // left of the left picture, right of the right one
constexpr int k_picture_y = 24;                      // top of both pictures
constexpr int k_picture_w = 380, k_picture_h = 430;  // each picture
constexpr int k_tray_y = 482;                        // the tray's front edge, above the loose pieces

// An object of the picture, in picture pixels.
struct PictureObject {
    const char* name;
    int x, y, w, h;
    ObjectShape shape;
    Rgba colour;
};

// What the right copy lacks: the twins of the pieces, the same in every scene.
const PictureObject k_differences[] = {
    {"cup 1", 170, 140, 50, 50, ObjectShape::disc, {0.80, 0.36, 0.30}},
    {"cup 2", 300, 365, 50, 50, ObjectShape::disc, {0.36, 0.62, 0.80}},
    {"clock", 150, 40, 70, 70, ObjectShape::disc, {0.88, 0.74, 0.32}},
    {"bird", 60, 150, 70, 50, ObjectShape::diamond, {0.70, 0.48, 0.78}},
};
constexpr int k_piece_x[] = {40, 170, 300, 430};  // the loose pieces in the tray, scene pixels
constexpr int k_piece_y = k_tray_y + 12;

struct DifferencesArt {
    const char* layer_file;
    int offset;  // from the left picture to the right one
    PictureObject scenery[4];
};

const DifferencesArt k_differences_scenes[] = {
    {"find_differences1",
     404,
     {{"fountain", 20, 230, 150, 120, ObjectShape::disc, {0.52, 0.70, 0.70}},
      {"bench", 200, 250, 150, 100, ObjectShape::box, {0.55, 0.45, 0.34}},
      {"tree", 40, 30, 100, 80, ObjectShape::diamond, {0.46, 0.72, 0.42}},
      {"lamp post", 250, 40, 100, 90, ObjectShape::box, {0.84, 0.60, 0.66}}}},
    {"find_differences2",
     406,
     {{"tent", 20, 230, 150, 120, ObjectShape::diamond, {0.90, 0.56, 0.26}},
      {"column", 200, 250, 150, 100, ObjectShape::box, {0.78, 0.80, 0.84}},
      {"bucket", 40, 30, 100, 80, ObjectShape::disc, {0.36, 0.62, 0.80}},
      {"shovel", 250, 40, 100, 90, ObjectShape::box, {0.55, 0.45, 0.34}}}},
    {"find_differences3",
     413,
     {{"sofa", 20, 230, 150, 120, ObjectShape::box, {0.80, 0.36, 0.30}},
      {"table", 200, 250, 150, 100, ObjectShape::box, {0.55, 0.45, 0.34}},
      {"window", 40, 30, 100, 80, ObjectShape::box, {0.62, 0.80, 0.92}},
      {"lamp", 250, 40, 100, 90, ObjectShape::diamond, {0.88, 0.74, 0.32}}}},
};

SceneObject scene_object(const std::string& name, const PictureObject& object, int picture_x) {
    return {name,     picture_x + object.x, k_picture_y + object.y, object.w,
            object.h, object.shape,         object.colour};
}

// The scene through the hidden-object scenes' drawing: labelled objects on a painted backdrop.
LayerFileArt differences_scene(const DifferencesArt& art) {
    HOSceneArt scene;
    scene.name = art.layer_file;
    scene.width = k_margin + art.offset + k_picture_w + k_margin;
    scene.height = k_screen_height;
    const int right_x = k_margin + art.offset;
    scene.objects.push_back({"$background", k_margin, k_picture_y, k_picture_w, k_picture_h});
    scene.objects.push_back({"$background -r", right_x, k_picture_y, k_picture_w, k_picture_h});
    scene.objects.push_back(
        {"@tray", k_margin, k_tray_y, scene.width - 2 * k_margin, k_screen_height - k_tray_y});
    for (const PictureObject& object : art.scenery) {
        scene.objects.push_back(scene_object(object.name, object, k_margin));
        scene.objects.push_back(scene_object(std::string(object.name) + " -r", object, right_x));
    }
    for (const PictureObject& object : k_differences)
        scene.objects.push_back(scene_object(object.name, object, k_margin));
    for (std::size_t i = 0; i < std::size(k_differences); ++i) {
        const PictureObject& object = k_differences[i];
        scene.objects.push_back({std::string("!") + object.name, k_piece_x[i], k_piece_y, object.w, object.h,
                                 object.shape, object.colour});
    }
    scene.objects.push_back({"$tray edge", k_margin, k_tray_y - 8, scene.width - 2 * k_margin, 22});

    LayerFileArt file = hidden_object_layers(scene);
    const auto layer = [&file](const std::string& name) -> LayerArt& {
        for (LayerArt& candidate : file.layers)
            if (candidate.name == name)
                return candidate;
        throw Exception(MessageFormat("the scene \"{0}\" has no layer \"{1}\"", file.name, name));
    };
    // The right copy is the same picture, and a piece looks like its twin (labelled without "!").
    layer("$background -r").draw = layer("$background").draw;
    for (const LayerArt& art_layer : std::vector<LayerArt>(file.layers))
        if (art_layer.name.starts_with("!"))
            layer(art_layer.name).draw = layer(art_layer.name.substr(1)).draw;
    for (const PictureObject& object : art.scenery)
        layer(std::string(object.name) + " -r").draw = layer(object.name).draw;
    layer("$tray edge").draw = [](cairo_t* cr, double w, double h) {
        fill_rectangle(cr, 0, 0, w, h, {0.42, 0.30, 0.20});
        line(cr, 0, 2, w, 2, 2, {0.62, 0.48, 0.32});
    };
    return file;
}

// "differences_hint": the colour of "control" pulses to gold twice and comes back to white.
std::shared_ptr<base_game::Animation> differences_hint_animation() {
    constexpr float k_length = 1.0f;
    auto track = track_at("control", 0, 0, k_length);
    const Colour white(1, 1, 1, 1), gold(1.0f, 0.8f, 0.25f, 1.0f);
    for (int step = 0; step <= 4; ++step)
        track->m_diffuse_color.add_key(step % 2 == 0 ? white : gold, k_length * static_cast<float>(step) / 4);
    auto animation = animation_named("differences_hint");
    animation->m_tracks = {track};
    return animation;
}

// --- The fifteen ----------------------------------------------------------------------------

constexpr int k_fifteen_w = 800;  // flush with the screen's right edge
constexpr int k_cell = 88;
constexpr int k_board_x = 250;       // left of column 0
constexpr int k_bottom_row_y = 560;  // top of row 0; row r lies 88 r higher
constexpr int k_stone = k_cell - 4;  // a gap between the stones
constexpr int k_note_x = 560, k_note_y = 60, k_note_w = 200, k_note_h = 130;
constexpr float k_note_length = 1.5f;  // seconds

LayerFileArt fifteen_scene() {
    LayerFileArt file{"level_village_mini_game", k_fifteen_w, k_screen_height, {}};
    file.layers.push_back({"$wall", 0, 0, k_fifteen_w, k_screen_height, [](cairo_t* cr, double w, double h) {
                               fill_rectangle(cr, 0, 0, w, h, {0.58, 0.55, 0.50});
                               for (double y = 40; y < h; y += 60)
                                   line(cr, 0, y, w, y, 2, {0.48, 0.45, 0.41});
                           }});
    file.layers.push_back({"$board", k_board_x - 10, k_bottom_row_y - 3 * k_cell - 10, 4 * k_cell + 16,
                           4 * k_cell + 16, [](cairo_t* cr, double w, double h) {
                               fill_rectangle(cr, 0, 0, w, h, {0.30, 0.28, 0.26});
                               cairo_rectangle(cr, 2, 2, w - 4, h - 4);
                               cairo_set_line_width(cr, 4);
                               set_colour(cr, k_frame);
                               cairo_stroke(cr);
                           }});
    for (int cell = 1; cell < 16; ++cell) {
        const std::string number = std::to_string(cell);
        file.layers.push_back({"stone_" + number, k_board_x + (cell % 4) * k_cell + 2,
                               k_bottom_row_y - (cell / 4) * k_cell + 2, k_stone, k_stone,
                               [number](cairo_t* cr, double w, double h) {
                                   rounded_rectangle(cr, 1, 1, w - 2, h - 2, 10);
                                   set_colour(cr, {0.72, 0.70, 0.66});
                                   cairo_fill_preserve(cr);
                                   cairo_set_line_width(cr, 3);
                                   set_colour(cr, {0.46, 0.44, 0.42});
                                   cairo_stroke(cr);
                                   centred_text(cr, number, w / 2, h / 2, 30, k_ink);
                               }});
    }
    file.layers.push_back(
        {"$note", k_note_x, k_note_y, k_note_w, k_note_h, [](cairo_t* cr, double w, double h) {
             paper_panel(cr, w, h, 8, "A NOTE", 16);
             centred_text(cr, "The way is open", w / 2, h * 0.6, 14, k_ink);
         }});
    return file;
}

// "level_village_mini_game": the note fades in over a second and a half. Only "$" layers have
// tracks: a stone's picture lies at (0, 0) in its draggable control, where a track would move it.
std::shared_ptr<base_game::Animation> fifteen_note_animation() {
    auto note = track_at("$note", k_note_x, k_note_y, k_note_length);
    add_fade(*note, 0.0f, k_note_length, 0.0f, 1.0f);
    auto animation = animation_named("level_village_mini_game");
    animation->m_tracks = {note};
    return animation;
}

}  // namespace

void add_differences_and_fifteen(DataSet& data) {
    for (const DifferencesArt& art : k_differences_scenes)
        add_layer_file(data, differences_scene(art));
    add_animation(data, *differences_hint_animation());
    add_layer_file(data, help_panel("help_differences", "Drag what is missing"));
    data.add_archive_file("sounds", "sounds/statue_piece_2.wav", stone_knock(240.0, 0xD1FFu));

    add_layer_file(data, fifteen_scene());
    add_animation(data, *fifteen_note_animation());
    add_layer_file(data, help_panel("help_fifteens", "Put the stones in order"));
    data.add_archive_file("sounds", "sounds/statue_piece_0.wav", stone_knock(140.0, 0xF15Eu));
}

}  // namespace orv::demo_data
