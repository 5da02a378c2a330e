// "user_interface.png": the 256 x 256 atlas every stock control draws from. Each rectangle the
// controls cut from it is painted as a plain, recognisable piece (window frame, caption buttons,
// check box, check mark, slider groove, caret, the black and shade rectangles); the rest of the
// atlas stays transparent.
#include "orv/image/Image.h"
#include "orv/low_level_logic/Exception.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/UserInterfaceRectangles.h"

namespace orv::demo_data {

namespace {

constexpr int k_atlas_size = 256;

struct Rgba {
    double r, g, b, a = 1.0;
};

const Rgba k_frame{0.20, 0.24, 0.32};
const Rgba k_frame_light{0.45, 0.52, 0.66};
const Rgba k_caption{0.16, 0.34, 0.62};
const Rgba k_button{0.78, 0.80, 0.84};
const Rgba k_close{0.78, 0.16, 0.14};
const Rgba k_ink{0.08, 0.08, 0.10};
const Rgba k_paper{0.96, 0.94, 0.88};
const Rgba k_mark{0.16, 0.62, 0.22};
const Rgba k_highlight{0.98, 0.78, 0.20};

void set_colour(cairo_t* cr, const Rgba& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void fill_rectangle(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour) {
    cairo_rectangle(cr, x, y, w, h);
    set_colour(cr, colour);
    cairo_fill(cr);
}

void rounded_rectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A gradient-filled button face with a dark outline, clipped to its atlas rectangle.
void button_face(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour) {
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(face, 0, std::min(colour.r + 0.15, 1.0), std::min(colour.g + 0.15, 1.0),
                                     std::min(colour.b + 0.15, 1.0));
    cairo_pattern_add_color_stop_rgb(face, 1, colour.r * 0.8, colour.g * 0.8, colour.b * 0.8);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    set_colour(cr, k_ink);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& colour) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_colour(cr, colour);
    cairo_stroke(cr);
}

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

// Cairo's premultiplied native-endian pixels as an engine image, saved with the engine's PNG
// writer. That writer puts the image's last row first, so the rows go in bottom-up to come out
// as drawn.
std::string png_of(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image::Image picture({width, height});
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            const uint32_t alpha = pixel >> 24;
            auto straight = [&](int shift) -> uint32_t {
                const uint32_t premultiplied = (pixel >> shift) & 0xFF;
                return alpha == 0 ? 0 : std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha);
            };
            picture.set_pixel(alpha << 24 | straight(16) << 16 | straight(8) << 8 | straight(0),
                              height - 1 - y, x);
        }
    }
    std::ostringstream out;
    if (image::Image::save(out, picture) < 0)
        throw Exception(
            MessageFormat("the user interface atlas of {0} x {1} cannot be saved", width, height));
    return out.str();
}

}  // namespace

void add_user_interface_atlas(DataSet& data) {
    check_user_interface_rectangles(user_interface_rectangles());
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, k_atlas_size, k_atlas_size), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    window_frame(cr.get());
    caption_buttons(cr.get());
    check_box(cr.get());
    slider_track(cr.get());
    small_pieces(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        throw Exception(MessageFormat("drawing the user interface atlas failed: {0}",
                                      cairo_status_to_string(cairo_status(cr.get())), ""));
    data.add_archive_file("en", "en/textures/user_interface.png", png_of(surface.get()));
}

}  // namespace orv::demo_data
