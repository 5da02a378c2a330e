// The menus' own screens: the help file with its seven groups of pages (a looping illustration and
// a text page each), the options screen's layer with labels beside the places where the game puts
// its sliders and check boxes, the profiles screen with its two kinds of cell, and the new-player
// screen with a frame around the place of the name field. Buttons are "<name> -n" with a
// highlight "<name> -r" of the same size drawn over them, unseen until the hover animation lights
// it up. Everything is authored for the 1024 x 768 screen.
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/mathematics/Matrix4x4.h"
#include "orv/resource_manager/ResourceID.h"

#include <memory>
#include <string>
#include <vector>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

namespace {


// The help file's illustration frame; every page layer is authored at its size.
constexpr int k_frame_x = 280, k_frame_y = 90, k_frame_width = 700, k_frame_height = 330;

// The place the profiles screen gives a cell, and the name holder inside it.
constexpr int k_cell_width = 460, k_cell_height = 44;

LayerArt panel(const std::string& name, int x, int y, int width, int height, const std::string& title) {
    return {name, x, y, width, height,
            [title](cairo_t* cr, double w, double h) { paper_panel(cr, w, h, 16, title, 34); }};
}

// Lines of words centred in a transparent layer, `size` pixels high, one under the other.
LayerArt words(const std::string& name, int x, int y, int width, const std::vector<std::string>& lines,
               double size = 26, const Rgba& colour = k_ink) {
    const double line_height = size * 1.4;
    const int height = static_cast<int>(line_height * static_cast<double>(lines.size()) + size * 0.4);
    return {name, x, y, width, height, [lines, size, line_height, colour](cairo_t* cr, double w, double) {
                double y = line_height / 2 + size * 0.2;
                for (const std::string& text : lines) {
                    centred_text(cr, text, w / 2, y, size, colour);
                    y += line_height;
                }
            }};
}

// The button "<name> -n" and its highlight "<name> -r".
void add_button(std::vector<LayerArt>& layers, const std::string& name, int x, int y, int width, int height,
                const std::string& label, double size = 24) {
    for (const auto& [suffix, face] : {std::pair{" -n", k_button}, std::pair{" -r", k_highlight}})
        layers.push_back({name + suffix, x, y, width, height, [label, size, face = face](cairo_t* cr, double w, double h) {
                              button_face(cr, 2, 2, w - 4, h - 4, face);
                              centred_text(cr, label, w / 2, h / 2, size, k_ink);
                          }});
}

struct HelpGroup {
    std::string group, label;
    std::string page_layer, text_layer;
    std::string title;                  // drawn across the illustration
    std::string marker;                 // the word the moving marker carries
    std::vector<std::string> text;      // the text page
    Rgba scenery;
};

const std::vector<HelpGroup>& help_groups() {
    static const std::vector<HelpGroup> groups = {
        {"scrolling", "Scrolling", "scrollable_help_screen_0", "scrollable_help_screen_text_0", "A wide scene",
         "Drag", {"Some scenes are wider than the screen.", "Hold the left button and drag", "to look around."},
         {0.55, 0.70, 0.85}},
        {"visibility", "Searching", "scrollable_help_screen_1", "scrollable_help_screen_text_1", "Hidden objects",
         "Click", {"Find the objects named in the list.", "Click an object to take it.",
                   "Wrong clicks cost you nothing but time."},
         {0.60, 0.78, 0.55}},
        {"tickets", "Tickets", "scrollable_help_screen_2", "scrollable_help_screen_text_2", "Tickets",
         "Ticket", {"Some objects appear only after", "another one has been found.", "Look again when the list is empty."},
         {0.80, 0.70, 0.50}},
        {"puzzles", "Puzzles", "puzzles_help_screen_0", "puzzles_help_screen_text_0", "Paper pieces", "Piece",
         {"Drag the pieces into place.", "A piece locks when it fits."}, {0.75, 0.62, 0.80}},
        {"photos", "Photos", "puzzles_help_screen_1", "puzzles_help_screen_text_1", "Photo pieces", "Photo",
         {"Turn and move the photo pieces", "until the picture is whole."}, {0.62, 0.76, 0.78}},
        {"diff", "Differences", "diff_help_screen_0", "diff_help_screen_text_0", "Two pictures", "Here!",
         {"Find what differs between", "the two pictures and click it."}, {0.85, 0.68, 0.62}},
        {"dna", "DNA", "dna_help_screen_0", "dna_help_screen_text_0", "The DNA chain", "Link",
         {"Join the matching links of the chain", "with one unbroken path."}, {0.66, 0.70, 0.86}},
    };
    return groups;
}

// "help_file": the tabs down the left side, the illustration frame "animation", the text area
// below it, and "prev", "next" and "close" at the bottom.
LayerFileArt help_file() {
    LayerFileArt file{"help_file", k_screen_width, k_screen_height, {}};
    file.layers.push_back(panel("frame", 20, 20, 984, 728, "How to play"));
    int y = 90;
    for (const HelpGroup& group : help_groups()) {
        add_button(file.layers, group.group, 40, y, 200, 60, group.label);
        y += 76;
    }
    file.layers.push_back({"animation", k_frame_x, k_frame_y, k_frame_width, k_frame_height,
                           [](cairo_t* cr, double w, double h) {
                               fill_rectangle(cr, 0, 0, w, h, k_frame);
                           }});
    add_button(file.layers, "prev", 280, 660, 150, 50, "Back");
    add_button(file.layers, "next", 580, 660, 150, 50, "Next");
    add_button(file.layers, "close", 830, 660, 150, 50, "Close");
    return file;
}

// An illustration: the scenery with its title and a round marker that carries its word, the
// partner "marker -t", so the page's animation moves both with one track.
LayerFileArt help_page(const HelpGroup& group) {
    LayerFileArt file{group.page_layer, k_frame_width, k_frame_height, {}};
    file.layers.push_back({"scenery", 4, 4, k_frame_width - 8, k_frame_height - 8,
                           [group](cairo_t* cr, double w, double h) {
                               fill_rectangle(cr, 0, 0, w, h, group.scenery);
                               for (int hill = 0; hill < 4; ++hill) {
                                   cairo_arc(cr, 90 + hill * 180, h + 40, 130, 0, 2 * 3.14159265);
                                   set_colour(cr, {group.scenery.r * 0.7, group.scenery.g * 0.7, group.scenery.b * 0.7});
                                   cairo_fill(cr);
                               }
                               centred_text(cr, group.title, w / 2, 36, 32, k_ink);
                           }});
    file.layers.push_back({"marker", 80, 170, 80, 80, [](cairo_t* cr, double w, double h) {
                               cairo_arc(cr, w / 2, h / 2, w / 2 - 4, 0, 2 * 3.14159265);
                               set_colour(cr, k_highlight);
                               cairo_fill_preserve(cr);
                               cairo_set_line_width(cr, 4);
                               set_colour(cr, k_frame);
                               cairo_stroke(cr);
                           }});
    file.layers.push_back(words("marker -t", 50, 250, 140, {group.marker}, 24, k_ink));
    return file;
}

// The marker crosses the frame and comes back in three seconds; the page loops it.
std::shared_ptr<base_game::Animation> help_page_animation(const HelpGroup& group) {
    auto track = std::make_shared<base_game::HierarchyAnimationTrack>();
    track->m_name = "marker";
    const float xs[] = {80.0f, 540.0f, 80.0f};
    for (int key = 0; key < 3; ++key) {
        auto at = mathematics::Matrix4x4<float>::identity();
        at.e41 = xs[key];
        at.e42 = 170.0f;
        track->m_transformation.add_key(at, 1.5f * static_cast<float>(key));
    }
    track->m_visibility.add_key(true, 0.0f);
    track->m_own_life_time = 3.0f;

    auto animation = std::make_shared<base_game::Animation>();
    animation->set_id(resource_manager::ResourceID(base_game::rt_layered_animation_id(), group.page_layer, 0));
    animation->m_tracks.push_back(track);
    return animation;
}

// A text page covers the screen; its words sit under the illustration frame.
LayerFileArt help_text(const HelpGroup& group) {
    LayerFileArt file{group.text_layer, k_screen_width, k_screen_height, {}};
    file.layers.push_back(words("text", k_frame_x, 450, k_frame_width, group.text, 28));
    return file;
}

// The game puts the effects slider at (364, 220), the music slider at (364, 305), both 321 x 24,
// and the boxes for full screen, help and custom cursors at (660, 335 / 386 / 437), 50 x 48.
LayerFileArt options() {
    LayerFileArt file{"options", k_screen_width, k_screen_height, {}};
    file.layers.push_back(panel("panel", 232, 110, 560, 540, "Options"));
    file.layers.push_back(words("sfx_label", 364, 176, 321, {"Sound effects"}));
    file.layers.push_back(words("music_label", 364, 261, 321, {"Music"}));
    file.layers.push_back(words("fullscreen_label", 300, 340, 340, {"Full screen"}));
    file.layers.push_back(words("help_label", 300, 391, 340, {"Help in every level"}));
    file.layers.push_back(words("cursor_label", 300, 442, 340, {"Custom cursors"}));
    add_button(file.layers, "close", 437, 560, 150, 50, "Close");
    return file;
}

// The game puts five cells at (283, 267 + 48 i) and writes the names itself.
LayerFileArt profiles() {
    LayerFileArt file{"profiles", k_screen_width, k_screen_height, {}};
    file.layers.push_back(panel("panel", 233, 150, 558, 440, "Players"));
    file.layers.push_back(words("hint", 253, 205, 518, {"Click a name to play"}, 22, k_frame_light));
    add_button(file.layers, "create", 412, 520, 200, 50, "New player");
    return file;
}

// "name" is the hit area under the name the game writes at (90, 2), 268 x 32, right-aligned.
LayerFileArt profile_cell() {
    LayerFileArt file{"profile_cell", k_cell_width, k_cell_height, {}};
    file.layers.push_back({"plate", 0, 0, k_cell_width, k_cell_height, [](cairo_t* cr, double w, double h) {
                               rounded_rectangle(cr, 1, 1, w - 2, h - 2, 8);
                               set_colour(cr, {0.30, 0.26, 0.20});
                               cairo_fill(cr);
                           }});
    file.layers.push_back({"name", 86, 2, 276, 38, [](cairo_t* cr, double w, double h) {
                               rounded_rectangle(cr, 1, 1, w - 2, h - 2, 6);
                               set_colour(cr, {0.18, 0.15, 0.11});
                               cairo_fill(cr);
                           }});
    // Only the highlights step runs on a cell, so "delete -r" stays enabled: it is a glow drawn
    // under the button, never over it, or it would take the button's clicks.
    file.layers.push_back({"delete -r", 368, 2, 88, 40, [](cairo_t* cr, double w, double h) {
                               rounded_rectangle(cr, 0, 0, w, h, 10);
                               set_colour(cr, k_highlight);
                               cairo_fill(cr);
                           }});
    file.layers.push_back({"delete -n", 372, 6, 80, 32, [](cairo_t* cr, double w, double h) {
                               button_face(cr, 2, 2, w - 4, h - 4, k_button);
                               centred_text(cr, "Delete", w / 2, h / 2, 18, k_ink);
                           }});
    return file;
}

LayerFileArt empty_profile_cell() {
    LayerFileArt file{"empty_profile_cell", k_cell_width, k_cell_height, {}};
    file.layers.push_back({"plate", 0, 0, k_cell_width, k_cell_height, [](cairo_t* cr, double w, double h) {
                               rounded_rectangle(cr, 1, 1, w - 2, h - 2, 8);
                               set_colour(cr, {0.30, 0.26, 0.20, 0.45});
                               cairo_fill(cr);
                               centred_text(cr, "- empty -", w / 2, h / 2, 20, k_paper);
                           }});
    return file;
}

// The game puts its name field at (374, 360), 322 x 40.
LayerFileArt enter_name() {
    LayerFileArt file{"enter_name", k_screen_width, k_screen_height, {}};
    file.layers.push_back(panel("panel", 262, 220, 500, 330, "New player"));
    file.layers.push_back(words("prompt", 282, 296, 460, {"Type your name (8 letters at most)"}, 22));
    file.layers.push_back({"field", 364, 350, 342, 60, [](cairo_t* cr, double w, double h) {
                               rounded_rectangle(cr, 3, 3, w - 6, h - 6, 6);
                               set_colour(cr, {1, 1, 1});
                               cairo_fill_preserve(cr);
                               cairo_set_line_width(cr, 4);
                               set_colour(cr, k_frame);
                               cairo_stroke(cr);
                           }});
    add_button(file.layers, "ok", 437, 460, 150, 50, "OK");
    return file;
}

}  // namespace

void add_help_options_profiles(DataSet& data) {
    add_layer_file(data, help_file());
    for (const HelpGroup& group : help_groups()) {
        add_layer_file(data, help_page(group));
        add_layer_file(data, help_text(group));
        data.add_loose_file("animations/" + group.page_layer, DataSet::saved(*help_page_animation(group)));
    }
    add_layer_file(data, options());
    add_layer_file(data, profiles());
    add_layer_file(data, profile_cell());
    add_layer_file(data, empty_profile_cell());
    add_layer_file(data, enter_name());
}

}  // namespace orv::demo_data
