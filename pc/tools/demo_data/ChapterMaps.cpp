// The chapter maps and the journal: the five story maps "chapter_0" to "chapter_4", each with its
// pin layout "<chapter>_levels", the five slot animations they share, the free-play map
// "freeplay_chapter_0", the clock digits, the items-left counter, the best-time badge, the looping
// map sparkle, and the journal with its entries. Authored for the 1024 x 768 design area; every
// layer the game moves or animates is named as the maps look it up.
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/base_game/HierarchyAnimationTrack.h"
#include "orv/resource_manager/ResourceID.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "demo_data/AnimationTracks.h"
#include "demo_data/ChapterMapArt.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

namespace {

using base_game::Animation;
using base_game::HierarchyAnimationTrack;
using Colour = image::Color4<float>;

constexpr int k_slots = 5;
constexpr int k_pin_width = 140;
constexpr int k_pin_height = 110;
constexpr int k_digit_width = 28;
constexpr int k_digit_height = 40;
constexpr float k_appear = 0.5f;       // a slot animation: the cover has gone, the pin is open
constexpr float k_default_end = 1.0f;  // the done mark has come

const Rgba k_map{0.86, 0.80, 0.64};
const Rgba k_map_ink{0.42, 0.30, 0.16};

// A story chapter's map: its title, the tint of its parchment, and for each slot the level's
// number in the story and the place it is set in, written on the pin.
struct StoryChapter {
    const char* name;
    const char* title;
    Rgba paper;
    int first_level;  // the level of slot 1; the others follow in slot order
    const char* places[k_slots];
};
// clang-format off
const StoryChapter k_story_chapters[] = {
    {"chapter_0", "Chapter 1: The Terminal", k_map, 1, {"Terminal", "LA", "Differences", "Garage", "DNA"}},
    {"chapter_1", "Chapter 2: Colombia", {0.84, 0.86, 0.64}, 6,
     {"Painting", "Photos", "Colombia", "Colombia II", "Colombia III"}},
    {"chapter_2", "Chapter 3: London", {0.78, 0.82, 0.86}, 11, {"London", "Excavations", "Forest", "Photos", "DNA"}},
    {"chapter_3", "Chapter 4: The Castle", {0.86, 0.76, 0.72}, 16,
     {"Castle", "Crusaders", "Fountain", "Letter", "Yacht"}},
    {"chapter_4", "Chapter 5: Malta", {0.74, 0.86, 0.84}, 21, {"Underwater", "Coast", "Photos", "Malta", "DNA"}},
};
// clang-format on

// The journal's entries in the order the story gains them, with their titles.
struct JournalEntry {
    const char* name;
    const char* title;
};
const JournalEntry k_journal[] = {
    {"vesk", "Mara Vesk"},   {"pellam", "Pellam"},    {"dorvanis", "Dorvanis"}, {"sorvell", "Sorvell"},
    {"belcaro", "Belcaro"},  {"grail", "The Grail"},  {"cloisters", "Cloisters"}, {"colombia", "Colombia"},
    {"england", "England"},  {"hesper", "Hesper"},    {"roslin", "Roslin"},     {"hospitaller", "Hospitaller"},
};

// Story slot x: the picture's place on the map.
int slot_x(int slot) {
    return 70 + (slot - 1) * 185;
}
int slot_y(int slot) {
    return slot % 2 ? 260 : 420;
}

// The n-th free-play level of a map (from 0): the picture's place, four to a row.
int freeplay_x(int index) {
    return 60 + (index % 4) * 240;
}
int freeplay_y(int index) {
    return 150 + (index / 4) * 185;
}

// A small star that the animation "map_particle1" makes twinkle.
LayerArt sparkle(int x, int y) {
    return layer("particle_sparkle", x, y, 40, 40, [](cairo_t* cr, double w, double h) { star(cr, w, h, k_highlight); });
}

// A pin's picture: the level's number and, smaller, its place.
Draw pin_face(const Rgba& paper, const Rgba& frame, const std::string& level, const std::string& place) {
    return [paper, frame, level, place](cairo_t* cr, double w, double h) {
        sheet(paper, frame, "", 0)(cr, w, h);
        centred_text(cr, level, w / 2, h * 0.38, 24, k_ink);
        centred_text(cr, place, w / 2, h * 0.68, 17, k_map_ink);
    };
}

// A story map: for each slot the hidden places of the pin picture and of its "_prev" picture,
// the cover that closes the pin, the pin head and the done mark (hidden) over them. The slots sit
// at the same places on every map, since the maps share the slot animations.
LayerFileArt story_map(const StoryChapter& chapter) {
    LayerFileArt file{chapter.name, k_screen_width, k_screen_height, {}};
    add_map_frame(file, chapter.title, chapter.paper);
    for (int slot = 1; slot <= k_slots; ++slot) {
        const std::string base = "level" + std::to_string(slot);
        const int x = slot_x(slot);
        const int y = slot_y(slot);
        file.layers.push_back(layer(base + "_img", x, y, k_pin_width, k_pin_height, sheet(k_paper, k_frame, "", 0)));
        file.layers.push_back(layer(base + "_prev", x, y, k_pin_width, k_pin_height, sheet(k_paper, k_frame, "", 0)));
        file.layers.push_back(layer(base + "_cover", x, y, k_pin_width, k_pin_height,
                                    sheet(k_button, k_frame, "Locked", 22)));
        file.layers.push_back(layer(base + "_pintop", x + k_pin_width / 2 - 15, y - 18, 30, 30,
                                    [](cairo_t* cr, double w, double h) {
                                        cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * M_PI);
                                        set_colour(cr, k_close);
                                        cairo_fill(cr);
                                    }));
        file.layers.push_back(layer(base + "_done", x, y + k_pin_height - 36, k_pin_width, 36,
                                    sheet(k_mark, k_frame, "Solved", 20), true));
    }
    file.layers.push_back(sparkle(470, 140));
    add_map_buttons(file);
    return file;
}

// "<chapter>_levels": the pin pictures and their highlights, and the pictures shown with the
// done mark; the map moves them onto its own places.
LayerFileArt story_pins(const StoryChapter& chapter) {
    LayerFileArt file{std::string(chapter.name) + "_levels", k_screen_width, k_screen_height, {}};
    for (int slot = 1; slot <= k_slots; ++slot) {
        const std::string base = "level" + std::to_string(slot);
        const std::string label = "Level " + std::to_string(chapter.first_level + slot - 1);
        const std::string place = chapter.places[slot - 1];
        const int x = slot_x(slot);
        const int y = slot_y(slot);
        file.layers.push_back(layer(base + "_img -n", x, y, k_pin_width, k_pin_height,
                                    pin_face(k_paper, k_frame, label, place)));
        file.layers.push_back(layer(base + "_img -r", x, y, k_pin_width, k_pin_height,
                                    pin_face(k_highlight, k_frame, label, place)));
        file.layers.push_back(
            layer(base + "_prev", x, y, k_pin_width, k_pin_height - 36, sheet(k_paper, k_mark, label, 24)));
    }
    return file;
}

Draw digit(int value) {
    return words(std::to_string(value), 30);
}

// One clock digit: the ten figures over each other, one shown at a time by "menu_numbers".
LayerFileArt menu_numbers() {
    LayerFileArt file{"menu_numbers", k_digit_width, k_digit_height, {}};
    for (int value = 0; value <= 9; ++value)
        file.layers.push_back(layer(std::to_string(value), 0, 0, k_digit_width, k_digit_height, digit(value)));
    return file;
}

// The items-left counter above a story pin: tens "<d>0 -n", units "<d> -n", and the word
// "objects", covered by "object" when one or none is left.
LayerFileArt obj_counter_scale() {
    LayerFileArt file{"obj_counter_scale", 110, 44, {}};
    file.layers.push_back(layer("back", 0, 0, 110, 44, sheet(k_paper, k_frame, "", 0)));
    for (int value = 0; value <= 9; ++value)
        file.layers.push_back(layer(std::to_string(value) + "0 -n", 6, 6, 22, 32, words(std::to_string(value), 24)));
    for (int value = 0; value <= 9; ++value)
        file.layers.push_back(layer(std::to_string(value) + " -n", 26, 6, 22, 32, words(std::to_string(value), 24)));
    file.layers.push_back(layer("objects", 48, 8, 58, 28, words("objects", 15)));
    file.layers.push_back(layer("without_s", 48, 8, 58, 28, [](cairo_t* cr, double w, double h) {
        fill_rectangle(cr, 0, 0, w, h, k_paper);
        centred_text(cr, "object", w / 2, h / 2, 15, k_ink);
    }));
    return file;
}

// A free-play pin's badge: the target time ("record") or a beaten one ("new_record" with its
// medal); the game writes the time in its right part (130 to 205).
LayerFileArt level_record() {
    LayerFileArt file{"level_record", 215, 45, {}};
    file.layers.push_back(layer("record", 0, 0, 215, 45, [](cairo_t* cr, double w, double h) {
        sheet(k_paper, k_frame, "", 0)(cr, w, h);
        centred_text(cr, "Target", 70, h / 2, 18, k_ink);
    }));
    file.layers.push_back(layer("new_record", 0, 0, 215, 45, [](cairo_t* cr, double w, double h) {
        sheet(k_highlight, k_frame, "", 0)(cr, w, h);
        centred_text(cr, "Best", 75, h / 2, 18, k_ink);
    }));
    file.layers.push_back(layer("record_medal", 6, 6, 33, 33, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
        set_colour(cr, k_mark);
        cairo_fill(cr);
    }));
    return file;
}

// An entry's page: a few lines about it.
Draw page_text(const std::string& title) {
    return [title](cairo_t* cr, double w, double) {
        const std::string lines[] = {"Notes on", title, "kept as the case", "goes on."};
        double y = 40;
        for (const std::string& text : lines) {
            centred_text(cr, text, w / 2, y, 24, k_ink);
            y += 44;
        }
    };
}

// The journal: a book with the entry buttons on its left page and one entry's page on the right.
// Every entry's controls are authored hidden; the game shows those the player has.
LayerFileArt journal() {
    LayerFileArt file{"journal", k_screen_width, k_screen_height, {}};
    file.layers.push_back(layer("book", 40, 40, 944, 640, [](cairo_t* cr, double w, double h) {
        sheet(k_paper, k_map_ink, "", 0)(cr, w, h);
        line(cr, w / 2, 20, w / 2, h - 20, 4, k_map_ink);
        centred_text(cr, "Journal", w / 4, 50, 40, k_map_ink);
    }));
    int row = 0;
    for (const JournalEntry& entry : k_journal) {
        const std::string name = entry.name;
        const int y = 130 + row++ * 44;
        file.layers.push_back(layer(name + " -n", 110, y, 330, 40, sheet(k_button, k_frame, "", 0), true));
        file.layers.push_back(layer(name + " -r", 110, y, 330, 40, sheet(k_highlight, k_frame, "", 0), true));
        file.layers.push_back(layer(name + " -t", 110, y, 330, 40, words(entry.title, 22), true));
        file.layers.push_back(layer(name, 560, 110, 380, 70, words(entry.title, 34, k_map_ink), true));
        file.layers.push_back(layer(name + " -c", 560, 200, 380, 400, page_text(entry.title), true));
    }
    add_n_button(file, "map_menu", "Back to map", 422, 690, 180, 50);
    return file;
}

// "chapter_slot_<x>": the cover fades away up to "appear", the done mark fades in up to
// "default_end".
std::shared_ptr<Animation> chapter_slot(int slot) {
    const float x = static_cast<float>(slot_x(slot));
    const float y = static_cast<float>(slot_y(slot));
    auto cover = track_at("level_cover", x, y, k_default_end);
    add_fade(*cover, 0.0f, k_appear, 1.0f, 0.0f);
    cover->m_visibility.add_key(true, 0.0f);
    cover->m_visibility.add_key(false, k_appear);
    auto done = track_at("level_done", x, y + k_pin_height - 36, k_default_end);
    add_fade(*done, k_appear, k_default_end, 0.0f, 1.0f);
    done->m_visibility.add_key(false, 0.0f);
    done->m_visibility.add_key(true, k_appear);

    auto animation = animation_named("chapter_slot_" + std::to_string(slot));
    animation->m_tracks = {cover, done};
    animation->m_markers = {{0.0f, "default"}, {k_appear, "appear"}, {k_default_end, "default_end"}};
    return animation;
}

// "menu_numbers": the figure d shows from second d to second d + 1.
std::shared_ptr<Animation> menu_numbers_animation() {
    auto animation = animation_named("menu_numbers");
    for (int value = 0; value <= 9; ++value) {
        auto track = track_at(std::to_string(value), 0.0f, 0.0f, 10.0f);
        track->m_diffuse_color.add_key(Colour(1, 1, 1, 1), 0.0f);
        if (value > 0)
            track->m_visibility.add_key(false, 0.0f);
        track->m_visibility.add_key(true, static_cast<float>(value));
        track->m_visibility.add_key(false, static_cast<float>(value + 1));
        animation->m_tracks.push_back(track);
    }
    return animation;
}

// "map_particle1": the sparkle on the story map glows up and fades, two seconds a round.
std::shared_ptr<Animation> map_particle() {
    auto track = track_at("particle_sparkle", 470.0f, 140.0f, 2.0f);
    track->m_visibility.add_key(true, 0.0f);
    add_fade(*track, 0.0f, 1.0f, 0.1f, 1.0f);
    add_fade(*track, 1.0f, 2.0f, 1.0f, 0.1f);
    auto animation = animation_named("map_particle1");
    animation->m_tracks = {track};
    return animation;
}

}  // namespace

LayerArt layer(const std::string& name, int x, int y, int width, int height, Draw draw, bool hidden) {
    LayerArt art{name, x, y, width, height, std::move(draw)};
    art.hidden = hidden;
    return art;
}

Draw sheet(const Rgba& paper, const Rgba& frame, const std::string& text, double size) {
    return [paper, frame, text, size](cairo_t* cr, double w, double h) {
        rounded_rectangle(cr, 3, 3, w - 6, h - 6, 10);
        set_colour(cr, paper);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        set_colour(cr, frame);
        cairo_stroke(cr);
        if (!text.empty())
            centred_text(cr, text, w / 2, h / 2, size, k_ink);
    };
}

Draw button(const std::string& label, const Rgba& face) {
    return [label, face](cairo_t* cr, double w, double h) {
        button_face(cr, 2, 2, w - 4, h - 4, face);
        centred_text(cr, label, w / 2, h / 2, 22, k_ink);
    };
}

Draw words(const std::string& text, double size, const Rgba& colour) {
    return [text, size, colour](cairo_t* cr, double w, double h) { centred_text(cr, text, w / 2, h / 2, size, colour); };
}

void add_n_button(LayerFileArt& file, const std::string& name, const std::string& label, int x, int y, int width,
                  int height, bool hidden) {
    file.layers.push_back(layer(name + " -n", x, y, width, height, button(label, k_button), hidden));
    file.layers.push_back(layer(name + " -r", x, y, width, height, button(label, k_highlight), hidden));
}

void add_map_frame(LayerFileArt& file, const std::string& title) {
    add_map_frame(file, title, k_map);
}

void add_map_frame(LayerFileArt& file, const std::string& title, const Rgba& paper) {
    file.layers.push_back(layer("map", 0, 0, k_screen_width, k_screen_height, [title, paper](cairo_t* cr, double w,
                                                                                             double h) {
        fill_rectangle(cr, 0, 0, w, h, paper);
        cairo_set_line_width(cr, 10);
        set_colour(cr, k_map_ink);
        cairo_rectangle(cr, 12, 12, w - 24, h - 24);
        cairo_stroke(cr);
        centred_text(cr, title, w / 2, 60, 44, k_map_ink);
    }));
    file.layers.push_back(layer("clock", 850, 30, 150, 60, sheet(k_paper, k_frame, "", 0)));
    file.layers.push_back(layer("colon", 916, 40, 12, 40, words(":", 30)));
    const char* places[] = {"m00", "m01", "s00", "s01"};
    const int place_x[] = {860, 888, 930, 958};
    for (int i = 0; i < 4; ++i)
        file.layers.push_back(
            layer(places[i], place_x[i], 40, k_digit_width, k_digit_height, [](cairo_t*, double, double) {}));
}

void add_map_buttons(LayerFileArt& file) {
    add_n_button(file, "main_menu", "Main menu", 30, 690, 180, 50);
    add_n_button(file, "journal", "Journal", 230, 690, 180, 50);
}

LayerFileArt freeplay_map(const std::string& name, int first_level, int last_level) {
    LayerFileArt file{name, k_screen_width, k_screen_height, {}};
    add_map_frame(file, "Free play");
    for (int level = first_level; level <= last_level; ++level) {
        const std::string base = "level" + std::to_string(level);
        const std::string label = "Level " + std::to_string(level);
        const int x = freeplay_x(level - first_level);
        const int y = freeplay_y(level - first_level);
        file.layers.push_back(layer(base + "_img -n", x, y, 160, 110, sheet(k_paper, k_frame, label, 24)));
        file.layers.push_back(layer(base + "_img -r", x, y, 160, 110, sheet(k_highlight, k_frame, label, 24)));
        file.layers.push_back(layer(base + "_pin", x + 70, y - 30, 20, 20, [](cairo_t* cr, double w, double h) {
            cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
            set_colour(cr, k_close);
            cairo_fill(cr);
        }));
    }
    add_map_buttons(file);
    add_n_button(file, "more", "More levels", 814, 690, 180, 50);
    return file;
}

void add_chapter_maps(DataSet& data) {
    for (const StoryChapter& chapter : k_story_chapters) {
        add_layer_file(data, story_map(chapter));
        add_layer_file(data, story_pins(chapter));
    }
    add_layer_file(data, freeplay_map("freeplay_chapter_0", 1, 11));
    add_layer_file(data, menu_numbers());
    add_layer_file(data, obj_counter_scale());
    add_layer_file(data, level_record());
    add_layer_file(data, journal());
    for (int slot = 1; slot <= k_slots; ++slot)
        add_animation(data, *chapter_slot(slot));
    add_animation(data, *menu_numbers_animation());
    add_animation(data, *map_particle());
}

}  // namespace orv::demo_data
