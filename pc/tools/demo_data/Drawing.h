#pragma once
#include <cairo.h>

#include <memory>
#include <string>

namespace orv::demo_data {

// Drawing helpers the generator's pictures share: colours, a canvas, a few shapes, and the
// conversion of a drawn canvas into the engine's PNG bytes.

struct Rgba {
    double r, g, b, a = 1.0;
};

// The demo data's palette.
inline const Rgba k_frame{0.20, 0.24, 0.32};
inline const Rgba k_frame_light{0.45, 0.52, 0.66};
inline const Rgba k_caption{0.16, 0.34, 0.62};
inline const Rgba k_button{0.78, 0.80, 0.84};
inline const Rgba k_close{0.78, 0.16, 0.14};
inline const Rgba k_ink{0.08, 0.08, 0.10};
inline const Rgba k_paper{0.96, 0.94, 0.88};
inline const Rgba k_mark{0.16, 0.62, 0.22};
inline const Rgba k_highlight{0.98, 0.78, 0.20};

// A transparent ARGB32 picture of `width` x `height` pixels and its drawing context.
class Canvas {
public:
    Canvas(int width, int height);

    cairo_t* cr() const { return m_cr.get(); }
    cairo_surface_t* surface() const { return m_surface.get(); }
    int width() const;
    int height() const;
    // The drawn alpha of pixel (x, y), 0 to 255.
    int alpha(int x, int y) const;
    // Raises Exception naming `what` when cairo reports a failure; then the PNG bytes (png_of).
    std::string png(const std::string& what) const;

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_cr;
};

void set_colour(cairo_t* cr, const Rgba& colour);
void fill_rectangle(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour);
// A path only; the caller fills or strokes it.
void rounded_rectangle(cairo_t* cr, double x, double y, double w, double h, double r);
// A gradient-filled button face with a dark outline.
void button_face(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour);
// A sheet of paper filling the canvas: rounded, framed, with `title` written across its top.
void paper_panel(cairo_t* cr, double w, double h, double radius, const std::string& title, double title_size);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& colour);
// A filled four-pointed star with four short points between, filling a `w` x `h` canvas.
void star(cairo_t* cr, double w, double h, const Rgba& colour);
// One line of ASCII `text` in a bold sans face of `size` pixels, centred on (x, y). The glyphs
// come from the engine's glyph rasteriser (FreeType), not from cairo's own text, whose font
// caches outlive a generator run inside a test.
void centred_text(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgba& colour);

// Cairo's premultiplied native-endian pixels as an engine image, saved with the engine's PNG
// writer. Raises Exception when the image cannot be saved.
std::string png_of(cairo_surface_t* surface);

}  // namespace orv::demo_data
