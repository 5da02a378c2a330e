#pragma once
#include <cairo.h>

#include <functional>
#include <string>

#include "demo_data/Drawing.h"
#include "demo_data/LayerFiles.h"

namespace orv::demo_data {

// The pieces the chapter maps are drawn from (ChapterMaps.cpp), shared by every map.

using Draw = std::function<void(cairo_t*, double, double)>;

LayerArt layer(const std::string& name, int x, int y, int width, int height, Draw draw, bool hidden = false);
// A rounded sheet of `paper` framed in `frame`, with `text` centred when not empty.
Draw sheet(const Rgba& paper, const Rgba& frame, const std::string& text, double size);
Draw button(const std::string& label, const Rgba& face);
Draw words(const std::string& text, double size, const Rgba& colour = k_ink);
// A button "<name> -n" and its highlight "<name> -r" over it.
void add_n_button(LayerFileArt& file, const std::string& name, const std::string& label, int x, int y, int width,
                  int height, bool hidden = false);
// A parchment map with its title, and the places of the clock's four digits at its top right.
void add_map_frame(LayerFileArt& file, const std::string& title);
// The same on parchment of another tint.
void add_map_frame(LayerFileArt& file, const std::string& title, const Rgba& paper);
// "main_menu -n" and "journal -n" at the map's bottom left.
void add_map_buttons(LayerFileArt& file);
// A free-play map `name` with the levels "level<first_level>" to "level<last_level>": each
// picture "_img -n" with its highlight "_img -r" and the pin "_pin" its best-time badge goes
// under, the map's buttons and "more -n" to the other free-play map.
LayerFileArt freeplay_map(const std::string& name, int first_level, int last_level);

}  // namespace orv::demo_data
