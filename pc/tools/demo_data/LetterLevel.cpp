// The letter game: a letter with three words missing, the word cards that fill them and the
// places beside the page where a card is laid. A card laid in a place writes its word in ink into
// the blanks that place stands for; the small number at each blank names its place.
#include <string>
#include <vector>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"
#include "demo_data/MiniGameArt.h"

namespace orv::demo_data {

namespace {

const Rgba k_desk{0.36, 0.24, 0.16};
const Rgba k_ink_blue{0.10, 0.16, 0.45};

// The scene lies 200 pixels in from the left, beside the items column, and everything the player
// reads or moves stays above the level menu's bar at the bottom (688 pixels down).
constexpr int k_width = 800, k_height = 768;
constexpr int k_page_x = 20, k_page_y = 16, k_page_w = 500, k_page_h = 660;
constexpr int k_blank_w = 140, k_blank_h = 36;
constexpr int k_card_w = 200, k_card_h = 60;
constexpr int k_place_x = 570;

struct Word {
    const char* key;
    int number;                    // written at its blanks and its place
    int place_y;                   // the card place, beside the page
    int card_y;                    // where its card lies at the start
};

const Word k_words[] = {{"chapel", 1, 60, 500}, {"midnight", 2, 170, 580}, {"lantern", 3, 280, 420}};

// A blank on the page: which word, where (scene pixels).
struct Blank {
    const char* name;
    int number;
    int x, y;
};

const Blank k_blanks[] = {{"chapel 1", 1, 270, 130},
                          {"midnight 1", 2, 110, 210},
                          {"lantern 1", 3, 210, 290},
                          {"chapel 2", 1, 290, 370}};

// The letter's text around the blanks: each piece centred on (x, y), page pixels.
struct Words {
    const char* text;
    double x, y;
};

const Words k_text[] = {{"My dear friend,", 140, 80},
                        {"Meet me in the", 145, 145},
                        {"at", 70, 225},
                        {"tonight.", 325, 225},
                        {"Bring a", 115, 305},
                        {"and wait by the", 150, 385},
                        {"door.", 445, 385},
                        {"Tell no one of this.", 190, 465},
                        {"Yours, M.", 390, 560}};

void draw_page(cairo_t* cr, double w, double h) {
    paper_panel(cr, w, h, 6, "", 1);
    for (const Words& words : k_text)
        centred_text(cr, words.text, words.x, words.y, 20, k_ink);
    for (const Blank& blank : k_blanks)
        centred_text(cr, std::to_string(blank.number), blank.x - k_page_x - 8, blank.y - k_page_y + 6, 11,
                     k_caption);
}

void draw_place(cairo_t* cr, double w, double h, int number) {
    const double dash[] = {8, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    set_colour(cr, k_paper);
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    centred_text(cr, std::to_string(number), 14, h / 2, 16, k_paper);
}

void draw_card(cairo_t* cr, double w, double h, const std::string& word) {
    rounded_rectangle(cr, 1, 1, w - 2, h - 2, 6);
    set_colour(cr, k_highlight);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set_colour(cr, k_frame);
    cairo_stroke(cr);
    centred_text(cr, word, w / 2, h / 2, 22, k_ink);
}

LayerFileArt letter_scene() {
    LayerFileArt file{"letter_level", k_width, k_height, {}};
    file.layers.push_back({"$desk", 0, 0, k_width, k_height,
                           [](cairo_t* cr, double w, double h) { fill_rectangle(cr, 0, 0, w, h, k_desk); }});
    file.layers.push_back({"$page", k_page_x, k_page_y, k_page_w, k_page_h, draw_page});
    for (const Word& word : k_words) {
        const int number = word.number;
        file.layers.push_back({"$place " + std::to_string(number), k_place_x, word.place_y, k_card_w, k_card_h,
                               [number](cairo_t* cr, double w, double h) { draw_place(cr, w, h, number); }});
    }
    // The blanks: an empty line for the ink to fill.
    for (const Blank& blank : k_blanks)
        file.layers.push_back({blank.name, blank.x, blank.y, k_blank_w, k_blank_h, [](cairo_t* cr, double w, double h) {
                                   line(cr, 2, h - 4, w - 2, h - 4, 2, k_ink);
                               }});
    // Each word in ink, a little larger than a blank so that a copy covers its line.
    for (const Word& word : k_words) {
        const std::string text = word.key;
        file.layers.push_back({std::string("-") + word.key, k_blanks[0].x, k_blanks[0].y, k_blank_w + 6,
                               k_blank_h + 6, [text](cairo_t* cr, double w, double h) {
                                   centred_text(cr, text, w / 2, h / 2 - 2, 22, k_ink_blue);
                                   line(cr, 4, h - 7, w - 4, h - 7, 1.5, k_ink_blue);
                               }});
    }
    for (const Word& word : k_words)
        file.layers.push_back({std::string("#") + word.key, k_place_x, word.place_y, k_card_w, k_card_h,
                               [](cairo_t* cr, double w, double h) { fill_rectangle(cr, 0, 0, w, h, k_mark); }});
    for (const Word& word : k_words) {
        const std::string text = word.key;
        file.layers.push_back({std::string("!") + word.key, k_place_x, word.card_y, k_card_w, k_card_h,
                               [text](cairo_t* cr, double w, double h) { draw_card(cr, w, h, text); }});
    }
    return file;
}

}  // namespace

void add_letter_level(DataSet& data) {
    add_layer_file(data, letter_scene());
    add_layer_file(data, help_panel("help_letter", "Lay each word in its place"));
}

}  // namespace orv::demo_data
