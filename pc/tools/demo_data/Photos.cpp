// The torn photos of the photos levels: small scenes in faded colours, each with a caption along
// its lower edge, cut like the paper sheets. The things to find are drawn as labelled objects over
// the pieces they lie on, so a person sees what the panel asks for.
#include "demo_data/Photos.h"

#include "orv/base_game/Animation.h"
#include "orv/base_game/HierarchyAnimationTrack.h"

#include <algorithm>
#include <numbers>

#include "demo_data/AnimationTracks.h"
#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"

namespace orv::demo_data {

namespace {

// Each photo is cut at this one size, and place_item divides the same numbers into cells. The
// narrowest cell, a third of 360, is 120 wide and leaves 28 pixels on either side of a 64-pixel
// item. A cut strays at most 19 from its straight line (12 at a corner, 7 along the edge), so
// items stay on their piece.
constexpr int k_photo_width = 360;
constexpr int k_photo_height = 270;
constexpr int k_item_width = 64;
constexpr int k_item_height = 44;

enum class Landmark { lighthouse, cottage, boat, clock_tower, bridge, street, dome, fort, castle, hall };

// make_photos fills this by position, so the order of the members matters. The columns and rows go
// both to cut_sheet and to place_item, which must agree on the numbering of the pieces.
struct PhotoPlan {
    std::string name;
    int columns, rows;
    Landmark landmark;
    Rgba sky, ground;
    std::string caption;
    std::vector<std::string> items;  // "<item> -<piece id>"
};

// Where an item lies: the middle of its piece's cell, well inside the torn edges.
void place_item(const std::string& layer, int columns, int rows, int& x, int& y) {
    // The number after the first hyphen, made zero-based: "key -4" gives 3. An item name may
    // therefore hold spaces but no hyphen of its own, and std::stoi throws when no number follows.
    const int id = std::stoi(layer.substr(layer.find('-') + 1)) - 1;
    // This undoes cut_sheet's row * columns + column + 1. In a 2 x 2 photo 3 becomes column 1, row
    // 1.
    const int column = id % columns;
    const int row = id / columns;
    const int cell_width = k_photo_width / columns;
    const int cell_height = k_photo_height / rows;
    // For "key -4" the cell is 180 x 135, so x = 180 + 58 = 238 and y = 135 + 45 = 180. Two items
    // on one piece would get the same spot, so a plan gives each item a piece to itself.
    x = column * cell_width + (cell_width - k_item_width) / 2;
    y = row * cell_height + (cell_height - k_item_height) / 2;
}

// The wall runs down from `top` to `bottom`; the roof is added above `top`, by 0.8 of the width,
// and overhangs 6 pixels on each side. A caller has to leave room for it: 56 wide means 44.8 more
// pixels.
void tower(cairo_t* cr, double x, double top, double w, double bottom, const Rgba& colour) {
    fill_rectangle(cr, x, top, w, bottom - top, colour);
    cairo_move_to(cr, x - 6, top);
    cairo_line_to(cr, x + w / 2, top - w * 0.8);
    cairo_line_to(cr, x + w + 6, top);
    cairo_close_path(cr);
    set_colour(cr, {colour.r * 0.7, colour.g * 0.6, colour.b * 0.6});
    cairo_fill(cr);
}

// `ground` is the foot of the wall. As y grows downwards, the wall's top is ground - h and the
// ridge lies another 0.6 * h higher, so a house takes up 1.6 * h.
void house(cairo_t* cr, double x, double ground, double w, double h, const Rgba& wall) {
    fill_rectangle(cr, x, ground - h, w, h, wall);
    cairo_move_to(cr, x - 8, ground - h);
    cairo_line_to(cr, x + w / 2, ground - h - h * 0.6);
    cairo_line_to(cr, x + w + 8, ground - h);
    cairo_close_path(cr);
    set_colour(cr, {0.55, 0.25, 0.20});
    cairo_fill(cr);
    fill_rectangle(cr, x + w * 0.4, ground - h * 0.5, w * 0.2, h * 0.5, {0.35, 0.22, 0.14});
}

void draw_landmark(cairo_t* cr, Landmark landmark, double w, double h) {
    // The horizon, 183.6 on a photo 270 high. It has to match the 0.68 at which scene() lets the
    // sky meet the ground, or the landmarks would float or sink.
    const double ground = h * 0.68;
    const Rgba stone{0.78, 0.74, 0.66};
    switch (landmark) {
    case Landmark::lighthouse:
        tower(cr, w * 0.60, h * 0.22, 34, ground, {0.92, 0.92, 0.90});
        fill_rectangle(cr, w * 0.60, h * 0.36, 34, 12, {0.80, 0.20, 0.18});
        break;
    case Landmark::cottage:
        house(cr, w * 0.30, ground, 140, 80, {0.90, 0.84, 0.70});
        break;
    case Landmark::boat:
    case Landmark::fort:
        // The fort shares the boat's case: its wall is painted first and the boat then lies in
        // front of it. On a photo 360 wide the battlements start at 54 and step by 24, which gives
        // 11, the last ending flush with the wall at 306.
        if (landmark == Landmark::fort) {
            fill_rectangle(cr, w * 0.15, ground - 70, w * 0.7, 70, stone);
            for (double x = w * 0.15; x < w * 0.85; x += 24)
                fill_rectangle(cr, x, ground - 84, 12, 14, stone);
        }
        cairo_move_to(cr, w * 0.30, ground + 20);
        cairo_line_to(cr, w * 0.70, ground + 20);
        cairo_line_to(cr, w * 0.62, ground + 44);
        cairo_line_to(cr, w * 0.38, ground + 44);
        cairo_close_path(cr);
        set_colour(cr, {0.50, 0.30, 0.18});
        cairo_fill(cr);
        line(cr, w * 0.5, ground + 20, w * 0.5, ground - 60, 3, {0.30, 0.20, 0.12});
        break;
    case Landmark::clock_tower:
        tower(cr, w * 0.42, h * 0.18, 56, ground, {0.80, 0.70, 0.48});
        cairo_arc(cr, w * 0.42 + 28, h * 0.30, 16, 0, 2 * std::numbers::pi);
        set_colour(cr, {0.96, 0.94, 0.86});
        cairo_fill(cr);
        break;
    case Landmark::bridge:
        fill_rectangle(cr, 0, ground - 40, w, 14, stone);
        // Arches start at 20, 110, 200 and 290. Angles from pi to 2 pi give the upper half of a
        // circle here, and with the thick stroke its crown reaches 39 above the ground, just into
        // the deck, which spans 26 to 40.
        for (double x = 20; x < w; x += 90) {
            cairo_arc(cr, x + 35, ground, 35, std::numbers::pi, 2 * std::numbers::pi);
            cairo_set_line_width(cr, 8);
            set_colour(cr, stone);
            cairo_stroke(cr);
        }
        break;
    case Landmark::street:
        for (int i = 0; i < 4; ++i)
            house(cr, 14 + i * w / 4, ground, w / 4 - 28, 60 + 14 * (i % 2), {0.74 + 0.05 * i, 0.62, 0.52});
        break;
    case Landmark::dome:
        fill_rectangle(cr, w * 0.35, ground - 60, w * 0.3, 60, stone);
        // The radius is half the width of the block below, so the dome meets its corners; filling
        // closes the open half circle along its base.
        cairo_arc(cr, w * 0.5, ground - 60, w * 0.15, std::numbers::pi, 2 * std::numbers::pi);
        set_colour(cr, {0.70, 0.56, 0.34});
        cairo_fill(cr);
        break;
    case Landmark::castle:
    case Landmark::hall:
        fill_rectangle(cr, w * 0.2, ground - 80, w * 0.6, 80, {0.60, 0.58, 0.56});
        // The towers come after the wall so that they cover its two ends.
        tower(cr, w * 0.14, ground - 130, 40, ground, {0.56, 0.54, 0.52});
        tower(cr, w * 0.74, ground - 130, 40, ground, {0.56, 0.54, 0.52});
        if (landmark == Landmark::hall)
            fill_rectangle(cr, w * 0.44, ground - 50, w * 0.12, 50, {0.95, 0.80, 0.40});
        break;
    }
}

// The plan is captured by value because cut_sheet keeps a copy of this drawing in each piece's
// layer, to be run later, when the caller's plan may be gone. Each piece draws the whole scene
// through its own clip.
SheetDrawing scene(const PhotoPlan& plan) {
    return [plan](cairo_t* cr, double w, double h) {
        fill_rectangle(cr, 0, 0, w, h * 0.68, plan.sky);
        fill_rectangle(cr, 0, h * 0.68, w, h * 0.32, plan.ground);
        draw_landmark(cr, plan.landmark, w, h);
        // The white border and the faded caption of an old print.
        cairo_rectangle(cr, 4, 4, w - 8, h - 8);
        cairo_set_line_width(cr, 8);
        set_colour(cr, {0.96, 0.95, 0.90});
        cairo_stroke(cr);
        centred_text(cr, plan.caption, w / 2, h - 22, 14, {0.25, 0.22, 0.18});
    };
}

void draw_item(cairo_t* cr, const std::string& label, double w, double h) {
    rounded_rectangle(cr, 1, 1, w - 2, h - 2, 10);
    set_colour(cr, {0.98, 0.86, 0.46});
    // Preserving the path lets the stroke below outline the same shape. The 1-pixel inset keeps
    // the 2-pixel line within the layer.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set_colour(cr, k_ink);
    cairo_stroke(cr);
    centred_text(cr, label, w / 2, h / 2, 12, k_ink);
}

// cut_sheet has already appended the pieces and the clip, so the items follow them in the layer
// list.
PhotoArt make_photo(const PhotoPlan& plan) {
    PhotoArt photo{cut_sheet(plan.name, k_photo_width, k_photo_height, plan.columns, plan.rows, scene(plan)),
                   plan.items};
    for (const std::string& item : plan.items) {
        int x = 0, y = 0;
        place_item(item, plan.columns, plan.rows, x, y);
        // The label drops the piece id, so "key -1" and "key -4" both read "key", while the layers
        // keep their full, distinct names.
        const std::string label = item.substr(0, item.find(" -"));
        photo.sheet.layers.layers.push_back({item, x, y, k_item_width, k_item_height,
                                             [label](cairo_t* cr, double w, double h) { draw_item(cr, label, w, h); }});
    }
    return photo;
}

std::vector<PhotoArt> make_photos() {
    const Rgba sea_sky{0.66, 0.78, 0.86}, sea{0.36, 0.52, 0.64}, grass{0.52, 0.62, 0.38};
    const Rgba grey_sky{0.72, 0.74, 0.76}, road{0.46, 0.44, 0.42}, warm_sky{0.90, 0.80, 0.62};
    const Rgba sand{0.86, 0.76, 0.56}, dusk{0.46, 0.44, 0.58}, moss{0.36, 0.42, 0.30};
    // "lamp" lies in two photos of one level, "key" on two pieces of one photo.
    const std::vector<PhotoPlan> plans = {
        {"pl_photo_0", 2, 1, Landmark::lighthouse, sea_sky, sea, "Cape Lantern, 1931", {"lamp -1", "gull -2"}},
        {"pl_photo_1", 2, 2, Landmark::cottage, sea_sky, grass, "The keeper's cottage", {"key -1", "key -4"}},
        {"pl_photo_2", 3, 1, Landmark::boat, sea_sky, sea, "Harbour at dawn", {"lamp -3", "anchor -1"}},
        {"london_photo_0", 2, 1, Landmark::clock_tower, grey_sky, road, "The clock tower", {"umbrella -2"}},
        {"london_photo_1", 2, 2, Landmark::bridge, grey_sky, sea, "Over the river", {"bus -3", "cat -2"}},
        {"london_photo_2", 3, 1, Landmark::street, grey_sky, road, "Fog street", {"hat -1", "letter box -3"}},
        {"malta_photo_0", 2, 1, Landmark::dome, warm_sky, sand, "The church of the bay", {"bell -1", "flag -2"}},
        {"malta_photo_1", 2, 2, Landmark::boat, warm_sky, sea, "Fishing boat", {"oar -4", "fish -1"}},
        {"malta_photo_2", 3, 1, Landmark::fort, warm_sky, sand, "The old fort", {"cannon -2"}},
        {"castle_photo_0", 2, 2, Landmark::castle, dusk, moss, "The castle from the lake", {"crown -1", "sword -4"}},
        {"castle_photo_1", 2, 1, Landmark::hall, dusk, moss, "The great hall", {"shield -2", "candle -1"}},
        {"castle_photo_2", 3, 1, Landmark::lighthouse, dusk, moss, "The north tower", {"raven -3", "key -2"}},
    };
    std::vector<PhotoArt> all;
    for (const PhotoPlan& plan : plans)
        all.push_back(make_photo(plan));
    return all;
}

// "fabric_back": the castle's table, green baize over the whole design area.
LayerFileArt fabric_back() {
    return {"fabric_back",
            k_screen_width,
            k_screen_height,
            {{"fabric_back", 0, 0, k_screen_width, k_screen_height, [](cairo_t* cr, double w, double h) {
                  fill_rectangle(cr, 0, 0, w, h, {0.14, 0.34, 0.22});
                  for (double x = 0; x < w; x += 6)
                      line(cr, x, 0, x, h, 1, {0.10, 0.28, 0.18, 0.5});
                  // The 6-pixel frame is centred 10 from the edge and so covers 7 to 13, leaving
                  // baize outside it.
                  cairo_rectangle(cr, 10, 10, w - 20, h - 20);
                  cairo_set_line_width(cr, 6);
                  set_colour(cr, {0.45, 0.30, 0.16});
                  cairo_stroke(cr);
              }}}};
}

// "photo_piece" on a group ("control"): a brief flash when its photo becomes whole (up to "0"),
// another when the search begins (from "1").
std::shared_ptr<base_game::Animation> photo_piece_animation() {
    auto control = track_at("control", 0.0f, 0.0f, 0.9f);
    // Each fade starts from the value the one before it ended on, so nothing jumps: 1.0 to 0.6 and
    // back by 0.4, then the same again from 0.5 to 0.9.
    add_fade(*control, 0.0f, 0.2f, 1.0f, 0.6f);
    add_fade(*control, 0.2f, 0.4f, 0.6f, 1.0f);
    add_fade(*control, 0.5f, 0.7f, 1.0f, 0.6f);
    add_fade(*control, 0.7f, 0.9f, 0.6f, 1.0f);
    auto animation = animation_named("photo_piece");
    animation->m_tracks = {control};
    // The markers sit where the flashes end and begin, at full value, so stopping at "0" or
    // starting from "1" leaves no half-faded photo. Change them together with the fade times.
    animation->m_markers = {{0.4f, "0"}, {0.5f, "1"}, {0.9f, "default_end"}};
    return animation;
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and later calls get the same art.
const std::vector<PhotoArt>& photos() {
    static const std::vector<PhotoArt> all = make_photos();
    return all;
}

// The keys are the item names without their piece ids, so one entry serves each "lamp" and "key"
// whichever photo it lies in. An item added to make_photos under a new name needs an entry here
// too.
const std::vector<DictionaryWord>& photo_words() {
    static const std::vector<DictionaryWord> words = {
        {"lamp", {L"lamp", L"lamps"}},       {"gull", {L"gull", L"gulls"}},
        {"key", {L"key", L"keys"}},          {"anchor", {L"anchor", L"anchors"}},
        {"umbrella", {L"umbrella", L"umbrellas"}}, {"bus", {L"bus", L"buses"}},
        {"cat", {L"cat", L"cats"}},          {"hat", {L"hat", L"hats"}},
        {"letter box", {L"letter box", L"letter boxes"}}, {"bell", {L"bell", L"bells"}},
        {"flag", {L"flag", L"flags"}},       {"oar", {L"oar", L"oars"}},
        {"fish", {L"fish"}},                 {"cannon", {L"cannon", L"cannons"}},
        {"crown", {L"crown", L"crowns"}},    {"sword", {L"sword", L"swords"}},
        {"shield", {L"shield", L"shields"}}, {"candle", {L"candle", L"candles"}},
        {"raven", {L"raven", L"ravens"}},
    };
    return words;
}

// Only the art and the animation are added here; the words are left to callers of photo_words().
void add_photos(DataSet& data) {
    for (const PhotoArt& photo : photos())
        add_layer_file(data, photo.sheet.layers);
    add_layer_file(data, fabric_back());
    add_animation(data, *photo_piece_animation());
}

}  // namespace orv::demo_data
