#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace orv::demo_data {

// The game's screens are authored for its 1024 x 768 design area ("scaled").
constexpr int k_screen_width = 1024;
constexpr int k_screen_height = 768;

class DataSet;

// One layer of a generated layer file: its rectangle on the scene and how its picture is drawn.
struct LayerArt {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // scene pixels
    // Draws the picture on a transparent canvas of the layer's size.
    std::function<void(cairo_t* cr, double width, double height)> draw;
    float opacity = 255.0f;  // 0 to 255
    bool hidden = false;
};

// A screen's layer file: its authored size and its layers in drawing order.
struct LayerFileArt {
    std::string name;
    int width = 0, height = 0;
    std::vector<LayerArt> layers;
};

// The texture and mask names of a layer: "<file>_<layer>.png" and "<file>_<layer>.mask", with
// a space of the layer name written as "_" and every other character but a letter, digit, "-" or
// "_" as "_" and its two hex digits ("!" as "_21").
std::string layer_texture_name(const std::string& file, const std::string& layer);
std::string layer_mask_name(const std::string& file, const std::string& layer);

// Writes the layer file "en/level_descs/<name>" through the engine's own save, and for each layer
// its texture and its selection mask (hit where the drawn alpha is at least 128; a full mask when
// every pixel is) under "en/textures/", all in the archive "en". Raises Exception when two layers
// would share a file name or a layer has no area.
void add_layer_file(DataSet& data, const LayerFileArt& file);

// The small sample scene "layer_sample" the layered-control tests load.
LayerFileArt layer_sample();

}  // namespace orv::demo_data
