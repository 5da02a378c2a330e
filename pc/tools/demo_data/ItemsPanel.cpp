// The artwork of the items panel's entries: the entry animations, the visibility look of a
// hidden-object caption, the strike-through, the tool gears and the DNA rows with their cell
// pictures.
#include "orv/base_game/Animation.h"
#include "orv/base_game/GameResources.h"
#include "orv/resource_manager/ResourceID.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "demo_data/ContentAreas.h"
#include "demo_data/DNALevels.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

namespace {

using base_game::Animation;
using base_game::HierarchyAnimationTrack;
using Colour = image::Color4<float>;
using Matrix = mathematics::Matrix4x4<float>;

constexpr int k_fade_steps = 6;  // colour keys are stepped, so a fade is drawn in steps

// Entry rows: every panel row is 210 x 48. A row must keep its height through its animation, or
// the panel, which stacks the rows by their heights, would draw them over one another.
constexpr float k_row_width = 210.0f;
constexpr float k_row_height = 48.0f;

// The entry animation's parts (seconds): appear, the swing out and back for one find, leave.
constexpr float k_did_appear = 0.3f;
constexpr float k_change = 0.6f;
constexpr float k_disappear = 0.9f;
constexpr float k_entry_end = 1.5f;

std::shared_ptr<HierarchyAnimationTrack> track(const std::string& name, float width, float height, float life) {
    auto made = std::make_shared<HierarchyAnimationTrack>();
    made->m_name = name;
    made->m_diffuse_color = {};
    made->m_ambient_color = {};
    made->m_visibility = {};
    made->m_visibility.add_key(true, 0.0f);
    made->m_dimensions = {width, height};
    made->m_own_life_time = life;
    return made;
}

Colour mix(const Colour& from, const Colour& to, float u) {
    return Colour(from.r + (to.r - from.r) * u, from.g + (to.g - from.g) * u, from.b + (to.b - from.b) * u,
                  from.a + (to.a - from.a) * u);
}

// Colour keys from `from` at `t0` to `to` at `t1`, in steps.
void fade(HierarchyAnimationTrack& target, const Colour& from, const Colour& to, float t0, float t1) {
    for (int step = 0; step <= k_fade_steps; ++step) {
        const float u = static_cast<float>(step) / k_fade_steps;
        target.m_diffuse_color.add_key(mix(from, to, u), t0 + (t1 - t0) * u);
    }
}

std::shared_ptr<Animation> animation(const std::string& name) {
    auto made = std::make_shared<Animation>();
    made->set_id(resource_manager::ResourceID(base_game::rt_layered_animation_id(), name, 0));
    return made;
}

void add_animation(DataSet& data, const Animation& made) {
    data.add_loose_file("animations/" + made.resource_id().name(), DataSet::saved(made));
}

// "HOItem": the row fades in, dims for one find and comes back, and for the last find is struck
// through and fades out.
std::shared_ptr<Animation> entry_animation() {
    const Colour clear(1, 1, 1, 0);
    const Colour full(1, 1, 1, 1);
    const Colour dim(1, 1, 1, 0.25f);
    auto text = track("text_control", k_row_width, k_row_height, k_entry_end);
    fade(*text, clear, full, 0.0f, k_did_appear);
    fade(*text, full, dim, k_did_appear + 0.01f, k_change);
    fade(*text, dim, full, k_change + 0.01f, k_disappear - 0.01f);
    text->m_diffuse_color.add_key(full, k_disappear + 0.3f);
    fade(*text, full, clear, k_disappear + 0.31f, k_entry_end);

    auto stroke = track("stroke", k_row_width, k_row_height, k_entry_end);
    stroke->m_diffuse_color.add_key(clear, 0.0f);
    fade(*stroke, clear, full, k_disappear, k_disappear + 0.2f);

    auto made = animation("HOItem");
    made->m_tracks = {text, stroke};
    made->m_markers.insert(made->m_markers.end(),
                           {{k_did_appear, "did_appear"}, {k_change, "change"}, {k_disappear, "disappear"}});
    return made;
}

// "HOItemVisibility": the caption's colour from out of view (grey) through partly in view
// (brown, the marker "half_view") to in view (black).
std::shared_ptr<Animation> visibility_animation() {
    auto text = track("text", 0, 0, 0.4f);
    fade(*text, Colour(0.6f, 0.6f, 0.6f, 1), Colour(0.45f, 0.3f, 0.1f, 1), 0.0f, 0.2f);
    fade(*text, Colour(0.45f, 0.3f, 0.1f, 1), Colour(0, 0, 0, 1), 0.21f, 0.4f);
    auto made = animation("HOItemVisibility");
    made->m_tracks = {text};
    made->m_markers.emplace_back(0.2f, "half_view");
    return made;
}

// "DNAItem": the row fades out once its last chain is formed.
std::shared_ptr<Animation> dna_item_animation() {
    auto control = track("control", 190, k_row_height, 0.5f);
    fade(*control, Colour(1, 1, 1, 1), Colour(1, 1, 1, 0), 0.0f, 0.5f);
    auto made = animation("DNAItem");
    made->m_tracks = {control};
    return made;
}

// "DNACell": the cell picture swells and settles again.
std::shared_ptr<Animation> dna_cell_animation() {
    auto item = track("item", 0, 0, 0.3f);
    Matrix swollen = Matrix::identity();
    swollen.e11 = swollen.e22 = 1.25f;
    item->m_transformation.add_key(Matrix::identity(), 0.0f);
    item->m_transformation.add_key(swollen, 0.15f);
    item->m_transformation.add_key(Matrix::identity(), 0.3f);
    auto made = animation("DNACell");
    made->m_tracks = {item};
    return made;
}

void draw_gears(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    const double outer = std::min(w, h) / 2 - 1, inner = outer * 0.72;
    constexpr int k_teeth = 8;
    for (int i = 0; i < 2 * k_teeth; ++i) {
        const double a = M_PI * i / k_teeth;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a - 0.15), cy + r * std::sin(a - 0.15));
        cairo_line_to(cr, cx + r * std::cos(a + 0.15), cy + r * std::sin(a + 0.15));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, outer * 0.3, 2 * M_PI, 0);
    set_colour(cr, k_frame);
    cairo_fill(cr);
}

LayerFileArt stroke_layer() {
    return {"stroke", 210, 48, {{"stroke", 14, 22, 182, 5, [](cairo_t* cr, double w, double h) {
                                     line(cr, 1, h / 2, w - 1, h / 2, h - 1, k_close);
                                 }}}};
}

LayerFileArt gears_layer() {
    return {"gears", 24, 24, {{"gears", 0, 0, 24, 24, draw_gears}}};
}

LayerFileArt dna_item_back_layer() {
    return {"dna_item_back", 190, 40, {{"dna_item_back", 0, 0, 190, 40, [](cairo_t* cr, double w, double h) {
                                            rounded_rectangle(cr, 1, 1, w - 2, h - 2, 8);
                                            set_colour(cr, k_paper);
                                            cairo_fill_preserve(cr);
                                            cairo_set_line_width(cr, 2);
                                            set_colour(cr, k_frame_light);
                                            cairo_stroke(cr);
                                        }}}};
}

}  // namespace

void add_items_panel(DataSet& data) {
    add_animation(data, *entry_animation());
    add_animation(data, *visibility_animation());
    add_animation(data, *dna_item_animation());
    add_animation(data, *dna_cell_animation());
    add_layer_file(data, stroke_layer());
    add_layer_file(data, gears_layer());
    add_layer_file(data, dna_item_back_layer());
    add_layer_file(data, dna_bead_row("dna_items", 32));
}

}  // namespace orv::demo_data
