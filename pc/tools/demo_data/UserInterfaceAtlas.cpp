// "user_interface.png": the 256 x 256 atlas every stock control draws from. Each rectangle the
// controls cut from it is painted as a plain, recognisable piece (window frame, caption buttons,
// check box, check mark, slider groove, caret, the black and shade rectangles); the rest of the
// atlas stays transparent.
#include <cmath>
#include <utility>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"
#include "demo_data/UserInterfaceRectangles.h"

namespace orv::demo_data {

namespace {

constexpr int k_atlas_size = 256;

// The window frame block (129, 0)-(169, 79): edges and corners, two frames of 8 pixels side by
// side (the second a hover shade), and the caption pieces at (145, 8).
void window_frame(cairo_t* cr) {
    fill_rectangle(cr, 129, 0, 40, 79, k_frame);
    for (double x : {129.0, 161.0})  // the lighter second frame column of each edge
        fill_rectangle(cr, x + 3, 8, 2, 63, k_frame_light);
    for (double y : {0.0, 71.0})
        fill_rectangle(cr, 145, y + 3, 16, 2, k_frame_light);
    fill_rectangle(cr, 145, 8, 8, 8, k_caption);
    fill_rectangle(cr, 153, 8, 8, 8, k_frame_light);
}

// Minimize (0, 100) 27 x 19, maximize (27, 100) 24 x 19, close (51, 100) 44 x 19.
void caption_buttons(cairo_t* cr) {
    button_face(cr, 0, 100, 27, 19, k_button);
    line(cr, 8, 113, 19, 113, 2, k_ink);
    button_face(cr, 27, 100, 24, 19, k_button);
    cairo_rectangle(cr, 33.5, 104.5, 12, 10);
    cairo_set_line_width(cr, 2);
    set_colour(cr, k_ink);
    cairo_stroke(cr);
    button_face(cr, 51, 100, 44, 19, k_close);
    line(cr, 67, 105, 79, 114, 2.5, k_paper);
    line(cr, 79, 105, 67, 114, 2.5, k_paper);
}

void check_mark(cairo_t* cr, double x, double y, double size, const Rgba& colour) {
    cairo_move_to(cr, x + size * 0.15, y + size * 0.55);
    cairo_line_to(cr, x + size * 0.42, y + size * 0.82);
    cairo_line_to(cr, x + size * 0.88, y + size * 0.18);
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_colour(cr, colour);
    cairo_stroke(cr);
}

// The check box (181, 0) and its hover form (181, 117), both 50 x 50; the mark (190, 57) 32 x 32,
// also the slider's thumb, and its hover form (183, 167) 46 x 46.
void check_box(cairo_t* cr) {
    for (const auto& [y, border] : {std::pair{0.0, k_ink}, std::pair{117.0, k_highlight}}) {
        rounded_rectangle(cr, 184, y + 3, 44, 44, 7);
        set_colour(cr, k_paper);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        set_colour(cr, border);
        cairo_stroke(cr);
    }
    check_mark(cr, 190, 57, 32, k_mark);
    cairo_arc(cr, 206, 190, 22, 0, 2 * M_PI);
    set_colour(cr, Rgba{k_highlight.r, k_highlight.g, k_highlight.b, 0.35});
    cairo_fill(cr);
    check_mark(cr, 183, 167, 46, k_mark);
}

// The slider groove (186, 90) 27 x 24, stretched with borders of 13 x 12.
void slider_track(cairo_t* cr) {
    rounded_rectangle(cr, 187, 96, 25, 12, 6);
    set_colour(cr, k_frame);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    set_colour(cr, k_frame_light);
    cairo_stroke(cr);
}

// The edit field's caret (235, 3) 12 x 35, the black rectangle (238, 72) and the shade behind
// dialogs (238, 53), both 4 x 4.
void small_pieces(cairo_t* cr) {
    fill_rectangle(cr, 240, 5, 2, 31, k_ink);
    fill_rectangle(cr, 238, 72, 4, 4, Rgba{0, 0, 0, 1});
    fill_rectangle(cr, 238, 53, 4, 4, Rgba{0, 0, 0, 0.6});
}

}  // namespace

void add_user_interface_atlas(DataSet& data) {
    check_user_interface_rectangles(user_interface_rectangles());
    const Canvas atlas(k_atlas_size, k_atlas_size);
    window_frame(atlas.cr());
    caption_buttons(atlas.cr());
    check_box(atlas.cr());
    slider_track(atlas.cr());
    small_pieces(atlas.cr());
    data.add_archive_file("en", "en/textures/user_interface.png", atlas.png("the user interface atlas"));
}

}  // namespace orv::demo_data
