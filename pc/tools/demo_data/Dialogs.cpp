// The game's dialog layer files: a panel with the question or message drawn in, and for the
// question dialogs the answer buttons, each with a highlight layer of the same size drawn over
// it, named as the dialog screens pair them ("yes -n" with "yes -r", "yes -b" with "yes").
// Authored for the 1024 x 768 screen the dialogs cover.
#include "demo_data/Dialogs.h"

#include <string>
#include <vector>

#include "demo_data/ContentAreas.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

namespace {

constexpr int k_button_width = 150;
constexpr int k_button_height = 50;
constexpr int k_button_gap = 30;
constexpr double k_text_size = 28;
constexpr double k_line_height = 40;

struct PanelArt {
    int x, y, width, height;
    std::vector<std::string> lines;  // drawn from the panel's top, centred
};

LayerArt panel(const PanelArt& art) {
    return {
        "panel", art.x, art.y, art.width, art.height, [lines = art.lines](cairo_t* cr, double w, double h) {
            rounded_rectangle(cr, 3, 3, w - 6, h - 6, 18);
            set_colour(cr, k_paper);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 6);
            set_colour(cr, k_frame);
            cairo_stroke(cr);
            double y = 60;
            for (const std::string& text : lines) {
                centred_text(cr, text, w / 2, y, k_text_size, k_ink);
                y += k_line_height;
            }
        }};
}

void button_art(cairo_t* cr, double w, double h, const std::string& label, const Rgba& face) {
    button_face(cr, 2, 2, w - 4, h - 4, face);
    centred_text(cr, label, w / 2, h / 2, 24, k_ink);
}

// A row of buttons centred on the panel, `bottom` pixels above its lower edge: each button, then
// its highlight in warm colours over it (unseen until the hover animation lights it up).
void add_buttons(LayerFileArt& file, const PanelArt& art, const std::vector<std::string>& labels,
                 const std::string& mark, int bottom = 40) {
    const int count = static_cast<int>(labels.size());
    const int row = count * k_button_width + (count - 1) * k_button_gap;
    int x = art.x + (art.width - row) / 2;
    const int y = art.y + art.height - bottom - k_button_height;
    for (const std::string& label : labels) {
        std::string caption = label;
        caption[0] = static_cast<char>(caption[0] - 'a' + 'A');
        const std::string button = label + " " + mark;
        const std::string highlight = mark == "-n" ? label + " -r" : label;
        file.layers.push_back(
            {button, x, y, k_button_width, k_button_height,
             [caption](cairo_t* cr, double w, double h) { button_art(cr, w, h, caption, k_button); }});
        file.layers.push_back(
            {highlight, x, y, k_button_width, k_button_height,
             [caption](cairo_t* cr, double w, double h) { button_art(cr, w, h, caption, k_highlight); }});
        x += k_button_width + k_button_gap;
    }
}

LayerFileArt dialog(const std::string& name, const PanelArt& art) {
    LayerFileArt file{name, k_screen_width, k_screen_height, {}};
    file.layers.push_back(panel(art));
    return file;
}

// A panel of `height` centred on the screen.
PanelArt centred_panel(int height, std::vector<std::string> lines) {
    constexpr int width = 560;
    return {(k_screen_width - width) / 2, (k_screen_height - height) / 2, width, height, std::move(lines)};
}

LayerFileArt question(const std::string& name, std::vector<std::string> lines,
                      const std::vector<std::string>& answers, const std::string& mark) {
    const PanelArt art = centred_panel(260, std::move(lines));
    LayerFileArt file = dialog(name, art);
    add_buttons(file, art, answers, mark);
    return file;
}

LayerFileArt message(const std::string& name, std::vector<std::string> lines) {
    lines.push_back("");
    lines.push_back("Click to continue");
    return dialog(name, centred_panel(260, std::move(lines)));
}

// The help question: the screen puts its "don't ask again" check box at (640, 570), 50 x 48,
// so the panel reaches below it and labels it.
LayerFileArt tutorial_dialog() {
    const PanelArt art{212, 170, 600, 480, {"Welcome, detective!", "Would you like to see", "how to play?"}};
    LayerFileArt file = dialog("tutorial_dialog", art);
    add_buttons(file, art, {"yes", "no"}, "-n", 160);
    file.layers.push_back({"ask_again_label", 300, 570, 330, 48, [](cairo_t* cr, double w, double h) {
                               centred_text(cr, "Do not ask again", w / 2, h / 2, 24, k_ink);
                           }});
    return file;
}

struct DialogFile {
    DemoDialog::Kind kind;
    LayerFileArt art;
};

std::vector<DialogFile> dialog_files() {
    using Kind = DemoDialog::Kind;
    return {
        {Kind::yes_no_cancel,
         question("quit_game_dialog", {"Do you want to quit", "the game?"}, {"yes", "no", "cancel"}, "-n")},
        // Two answers: escape is the cancel.
        {Kind::yes_no_cancel, question("skip_promt_dialog", {"Skip this level?"}, {"yes", "no"}, "-b")},
        // Yes continues the saved game, no offers a new one.
        {Kind::yes_no_cancel,
         question("start_game", {"Continue your saved game?", "(No: start a new game)"}, {"yes", "no", "cancel"},
                  "-n")},
        // Yes starts the timed game, no the relaxed one.
        {Kind::yes_no_cancel,
         question("start_game_modes", {"Play against the clock?", "(No: a relaxed game)"},
                  {"yes", "no", "cancel"}, "-n")},
        {Kind::yes_no, question("delete_profile_dialog", {"Delete this player?"}, {"yes", "no"}, "-n")},
        {Kind::yes_no, tutorial_dialog()},
        // Yes clears the full DNA board for a new attempt, no skips the level.
        {Kind::yes_no, question("try_or_skip", {"The board is full.", "Try again? (No: skip it)"}, {"yes", "no"}, "-n")},
        {Kind::ok,
         question("same_profile_dialog", {"A player with this name", "already exists."}, {"ok"}, "-n")},
        {Kind::click, message("level_complete_dialog", {"Level complete!"})},
        {Kind::click, message("chapter_complete_dialog", {"Chapter complete!", "A new chapter awaits."})},
        {Kind::click, message("demo_complete_dialog", {"The riddle is solved!", "Thank you for playing."})},
        {Kind::click, message("time_is_up", {"Time is up!", "The chapter starts again."})},
    };
}

}  // namespace

const std::vector<DemoDialog>& demo_dialogs() {
    static const std::vector<DemoDialog> dialogs = [] {
        std::vector<DemoDialog> listed;
        for (const DialogFile& file : dialog_files())
            listed.push_back({file.art.name, file.kind});
        return listed;
    }();
    return dialogs;
}

void add_dialogs(DataSet& data) {
    for (const DialogFile& file : dialog_files())
        add_layer_file(data, file.art);
}

}  // namespace orv::demo_data
