// Layer files: each screen describes its layers (names, rectangles, pictures drawn with cairo),
// and the generator writes the layer file, the textures and the masks cut from the drawn alpha.
#include "demo_data/LayerFiles.h"

#include "orv/base_game/GameResources.h"
#include "orv/base_game/LevelDesc.h"
#include "orv/base_game/SelectionMask.h"
#include "orv/graphics/ResourceTypes.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "demo_data/ContentAreas.h"
#include "demo_data/DataSet.h"
#include "demo_data/Drawing.h"

namespace orv::demo_data {

namespace {

// Turns a described scene into its stored form. Each layer is drawn once on a canvas of its own,
// and both its texture and its click mask come from that one picture, so their shapes agree.
// add_layer_file drives the work and gathers the layer records in a LevelDesc, which refers to
// textures and masks by name and is saved last. Those names come from the same helper that the
// public name functions use, so a layer's files can be found from the scene and layer names alone.
constexpr int k_alpha_hit = 128;

// Spaces become "_"; every other mark gets a spelling of its own ("!" is "_21"), so that the
// layers "!X" and "#X" of one scene keep files apart.
std::string file_safe(const std::string& file, const std::string& layer) {
    static const char k_hex[] = "0123456789abcdef";
    std::string name = file + "_";
    for (const char c : layer) {
        // The unsigned value is needed twice: std::isalnum is undefined for negative characters,
        // and the shift below must give an index from 0 to 15.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_')
            name += c;
        else if (c == ' ')
            name += '_';
        else
            name += {'_', k_hex[byte >> 4], k_hex[byte & 15]};
    }
    return name;
}

// Packs one bit per pixel, row after row with no padding between rows. In a mask 10 wide, the
// pixel x = 3, y = 1 has n = 13, which is bit 5 of byte 1. A canvas without pixels would come out
// as full, since nothing clears `every`; add_layer_file rejects such layers first.
base_game::SelectionMask mask_of(const Canvas& canvas) {
    base_game::SelectionMask mask;
    mask.width = canvas.width();
    mask.height = canvas.height();
    mask.bits.assign(base_game::SelectionMask::bitmap_size(mask.width, mask.height), 0);
    bool every = true;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const std::size_t n = static_cast<std::size_t>(y) * mask.width + x;
            if (canvas.alpha(x, y) >= k_alpha_hit)
                mask.bits[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
            else
                every = false;
        }
    if (every) {
        // The flag alone stands for a mask hit everywhere, so the bitmap is dropped.
        mask.full = true;
        mask.bits.clear();
    }
    return mask;
}

}  // namespace

std::string layer_texture_name(const std::string& file, const std::string& layer) {
    return file_safe(file, layer) + ".png";
}

std::string layer_mask_name(const std::string& file, const std::string& layer) {
    return file_safe(file, layer) + ".mask";
}

void add_layer_file(DataSet& data, const LayerFileArt& file) {
    base_game::LevelDesc desc;
    desc.set_id(resource_manager::ResourceID(base_game::rt_level_desc_id(), file.name, 0));
    desc.m_original_width = file.width;
    desc.m_original_height = file.height;
    std::set<std::string> used;  // archive names are looked up without regard to case
    for (const LayerArt& layer : file.layers) {
        // The lower-case key serves only the comparison; the files keep the case of the layer
        // name. "Disc" and "disc" therefore clash, as do "a b" and "a_b", which file_safe spells
        // alike.
        std::string key = file_safe(file.name, layer.name);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!used.insert(key).second)
            throw Exception(MessageFormat("layer \"{0}\" of \"{1}\" shares its file names with another layer",
                                          layer.name, file.name));
        if (layer.width <= 0 || layer.height <= 0)
            throw Exception(MessageFormat("layer \"{0}\" of \"{1}\" has no area", layer.name, file.name));

        const Canvas canvas(layer.width, layer.height);
        layer.draw(canvas.cr(), layer.width, layer.height);
        const std::string texture = layer_texture_name(file.name, layer.name);
        const std::string mask = layer_mask_name(file.name, layer.name);
        data.add_archive_file("en", "en/textures/" + texture, canvas.png("layer " + layer.name));
        data.add_archive_file("en", "en/textures/" + mask, DataSet::saved(mask_of(canvas)));

        base_game::LevelDescItem item;
        // The second corner is the first plus the size: a 100 x 100 layer at 40, 60 ends at 140,
        // 160.
        item.m_bounds = {{layer.x, layer.y}, {layer.x + layer.width, layer.y + layer.height}};
        item.m_texture_bounds = {{0, 0}, {layer.width, layer.height}};
        item.m_name = layer.name;
        // Opacity is recorded here and not drawn into the picture, so a faded layer keeps the mask
        // of its full-strength drawing.
        item.m_opacity = layer.opacity;
        item.m_hidden = layer.hidden;
        // Resource IDs carry the bare file name, without the "en/textures/" path used for the
        // archive entry.
        item.m_texture_resource = resource_manager::ResourceID(graphics::rt_texture(), texture, 0);
        item.m_mask_resource = resource_manager::ResourceID(base_game::rt_selection_mask_id(), mask, 0);
        desc.m_items.push_back(std::move(item));
    }
    data.add_archive_file("en", "en/level_descs/" + file.name, DataSet::saved(desc));
}

LayerFileArt layer_sample() {
    LayerFileArt file{"layer_sample", 320, 240, {}};
    // An opaque panel: its mask is full.
    file.layers.push_back({"backdrop", 0, 0, 320, 240, [](cairo_t* cr, double w, double h) {
                               fill_rectangle(cr, 0, 0, w, h, k_paper);
                               // The 4 pixel stroke is centred 2 pixels inside the edge, so the
                               // frame ends flush with the picture's border.
                               cairo_rectangle(cr, 2, 2, w - 4, h - 4);
                               cairo_set_line_width(cr, 4);
                               set_colour(cr, k_frame);
                               cairo_stroke(cr);
                           }});
    // A disc: clicks in its clear corners fall through to the backdrop.
    file.layers.push_back({"disc", 40, 60, 100, 100, [](cairo_t* cr, double w, double h) {
                               cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * M_PI);
                               set_colour(cr, k_caption);
                               cairo_fill(cr);
                           }});
    // The disc's half-transparent glow, a child layer that starts hidden.
    file.layers.push_back({"glow-disc", 30, 50, 120, 120,
                           [](cairo_t* cr, double w, double h) {
                               // Radius 55 with a 10 pixel stroke covers 50 to 60 from the centre.
                               // Both layers are centred on 90, 110 in the scene, so the ring
                               // starts where the disc of radius 50 ends.
                               cairo_arc(cr, w / 2, h / 2, w / 2 - 5, 0, 2 * M_PI);
                               cairo_set_line_width(cr, 10);
                               set_colour(cr, k_highlight);
                               cairo_stroke(cr);
                           },
                           127.5f, true});
    // A plate named as the dialogs name their buttons.
    file.layers.push_back({"plate -n", 180, 160, 120, 40, [](cairo_t* cr, double w, double h) {
                               rounded_rectangle(cr, 1, 1, w - 2, h - 2, 8);
                               set_colour(cr, k_button);
                               cairo_fill(cr);
                               line(cr, 16, h / 2, w - 16, h / 2, 3, k_ink);
                           }});
    return file;
}

void add_layer_files(DataSet& data) {
    add_layer_file(data, layer_sample());
}

}  // namespace orv::demo_data
