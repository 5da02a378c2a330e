// The branding pictures beside the program ("screenbranding/"), shown full screen before the
// menus: drawn without text, so the generator needs no font.
#include "orv/base_game/OptionsFile.h"

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"

#include <cmath>

namespace orv::demo_data {

namespace {

// A magnifying glass over a night-blue field: the game's emblem, in the 1024x768 design area.
std::string emblem() {
    Canvas canvas(1024, 768);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 768);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.07, 0.16);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.16, 0.20, 0.36);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    cairo_arc(cr, 470, 350, 150, 0, 2 * M_PI);
    set_colour(cr, {0.70, 0.82, 0.95, 0.35});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 26);
    set_colour(cr, k_highlight);
    cairo_stroke(cr);
    line(cr, 580, 460, 720, 600, 40, k_highlight);
    line(cr, 580, 460, 720, 600, 20, k_frame);
    return canvas.png("branding emblem");
}

}  // namespace

void add_branding(DataSet& data) {
    data.add_program_file("screenbranding/mara_vesk_emblem.png", emblem());
    // The splash shows the logos these options name, in key order; the demo has one.
    base_game::OptionsFile developer;
    developer.get_string_parameter("splash.logo_0", "mara_vesk_emblem.png");
    data.add_program_file("developer.dat", DataSet::saved(developer));
}

}  // namespace orv::demo_data
