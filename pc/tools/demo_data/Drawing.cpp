/*
 * Shapes and text are drawn with cairo, and the finished surface is turned into PNG bytes through
 * the engine's image writer. A canvas owns the surface and its context; the drawing functions
 * borrow the context and leave their colour and line settings on it, so each sets what it needs
 * before it paints. Text takes a detour: the engine's rasteriser makes a coverage bitmap, which
 * becomes a cairo mask for the colour. Failures while drawing surface late, when the canvas is
 * asked for its PNG.
 */
#include "demo_data/Drawing.h"

#include "orv/image/Image.h"
#include "orv/low_level_logic/Exception.h"

#include "platform/glyphs/Glyphs.h"

#include <algorithm>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>

namespace orv::demo_data {

// The context is made from the surface, so the surface must stay the first member declared:
// members are initialised in that order and destroyed in reverse, context first.
Canvas::Canvas(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      m_cr(cairo_create(m_surface.get()), cairo_destroy) {}

int Canvas::width() const {
    return cairo_image_surface_get_width(m_surface.get());
}

int Canvas::height() const {
    return cairo_image_surface_get_height(m_surface.get());
}

// There is no bounds check: x and y must lie inside the canvas. The stride counts bytes, so the
// row is found on the byte pointer before the cast to 32-bit pixels, whose top byte is alpha.
int Canvas::alpha(int x, int y) const {
    cairo_surface_flush(m_surface.get());
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    const int stride = cairo_image_surface_get_stride(m_surface.get());
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    return static_cast<int>(row[x] >> 24);
}

std::string Canvas::png(const std::string& what) const {
    // Cairo keeps the first error in the context and ignores later drawing, so this one check
    // covers all calls made through it.
    if (cairo_status(m_cr.get()) != CAIRO_STATUS_SUCCESS)
        throw Exception(
            MessageFormat("drawing {0} failed: {1}", what, cairo_status_to_string(cairo_status(m_cr.get()))));
    return png_of(m_surface.get());
}

void set_colour(cairo_t* cr, const Rgba& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void fill_rectangle(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour) {
    cairo_rectangle(cr, x, y, w, h);
    set_colour(cr, colour);
    cairo_fill(cr);
}

void rounded_rectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, the first arc would be joined by a line to whatever point the path
    // had reached. Cairo itself adds the straight sides between the arcs, which run clockwise from
    // the top right corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void paper_panel(cairo_t* cr, double w, double h, double radius, const std::string& title, double title_size) {
    // The 6 pixel stroke is centred on the path, so an inset of 3 puts its outer edge exactly on
    // the canvas edge.
    rounded_rectangle(cr, 3, 3, w - 6, h - 6, radius);
    set_colour(cr, k_paper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    set_colour(cr, k_frame);
    cairo_stroke(cr);
    centred_text(cr, title, w / 2, 40, title_size, k_caption);
}

void button_face(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour) {
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
    // The face runs from a lighter top to a darker bottom: a channel of 0.78 goes from 0.93 to
    // 0.624, while 0.98 is capped at 1. The colour's alpha is not used.
    cairo_pattern_add_color_stop_rgb(face, 0, std::min(colour.r + 0.15, 1.0), std::min(colour.g + 0.15, 1.0),
                                     std::min(colour.b + 0.15, 1.0));
    cairo_pattern_add_color_stop_rgb(face, 1, colour.r * 0.8, colour.g * 0.8, colour.b * 0.8);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern; this drops only the local one.
    cairo_pattern_destroy(face);
    set_colour(cr, k_ink);
    cairo_set_line_width(cr, 1);
    // The half-pixel inset makes the 1 pixel line cover whole pixels instead of blurring over two.
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& colour) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    // Round caps reach half the line width beyond both end points.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_colour(cr, colour);
    cairo_stroke(cr);
}

void centred_text(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgba& colour) {
    namespace glyphs = platform::glyphs;
    const glyphs::Font font(glyphs::find_family("arial"), static_cast<float>(size), glyphs::font_style_bold);
    // Each byte becomes one wide character, which is right only for ASCII.
    const std::wstring wide(text.begin(), text.end());
    const glyphs::RectF box = glyphs::measure_character_ranges(wide, font, {0, 0, 1e6f, 1e6f},
                                                               {{0, static_cast<int32_t>(wide.size())}})[0];
    constexpr int k_margin = 2;  // room for overhangs
    const int width = static_cast<int>(std::ceil(box.width)) + 2 * k_margin;
    const int height = static_cast<int>(std::ceil(font.height())) + 2 * k_margin;
    glyphs::GreyBitmap coverage(width, height);
    coverage.clear(0);
    glyphs::draw_string(coverage, wide, font, {static_cast<float>(k_margin), static_cast<float>(k_margin)});

    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> mask(
        cairo_image_surface_create(CAIRO_FORMAT_A8, width, height), cairo_surface_destroy);
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS)
        throw Exception(MessageFormat("the text \"{0}\" cannot be drawn: {1}", text,
                                      cairo_status_to_string(cairo_surface_status(mask.get()))));
    cairo_surface_flush(mask.get());
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    // Copied pixel by pixel because cairo may pad its rows, so the stride can exceed the width.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            data[static_cast<std::ptrdiff_t>(row) * stride + column] = coverage.pixel(column, row);
    // Cairo must be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(mask.get());
    set_colour(cr, colour);
    // Rounding keeps the mask on whole pixels, so the glyphs stay sharp: with x = 75 and a width
    // of 61, the left edge 44.5 becomes 45.
    cairo_mask_surface(cr, mask.get(), std::round(x - width / 2.0), std::round(y - height / 2.0));
}

// The engine's PNG writer puts the image's last row first, so the rows go in bottom-up to come
// out as drawn.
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
            // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives
            // (64 * 255 + 64) / 128 = 128. Alpha 0 gives 0, which avoids dividing by zero.
            auto straight = [&](int shift) -> uint32_t {
                const uint32_t premultiplied = (pixel >> shift) & 0xFF;
                return alpha == 0 ? 0 : std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha);
            };
            // The row comes before the column in this call.
            picture.set_pixel(alpha << 24 | straight(16) << 16 | straight(8) << 8 | straight(0),
                              height - 1 - y, x);
        }
    }
    std::ostringstream out;
    if (image::Image::save(out, picture) < 0)
        throw Exception(MessageFormat("a picture of {0} x {1} cannot be saved", width, height));
    return out.str();
}

// Eight steps of 45 degrees go clockwise from the top, even ones to a tip and odd ones to a notch.
// On a 100 x 100 canvas the radii are 50 and 12, so point 1 lies near (58.5, 41.5). Both radii
// come from w, so point 8 meets the starting point when the canvas is square.
void star(cairo_t* cr, double w, double h, const Rgba& colour) {
    cairo_move_to(cr, w / 2, 0);
    for (int point = 1; point <= 8; ++point) {
        const double angle = -M_PI / 2 + point * M_PI / 4;
        const double radius = (point % 2 ? 0.12 : 0.5) * w;
        cairo_line_to(cr, w / 2 + radius * std::cos(angle), h / 2 + radius * std::sin(angle));
    }
    cairo_close_path(cr);
    set_colour(cr, colour);
    cairo_fill(cr);
}

}  // namespace orv::demo_data
