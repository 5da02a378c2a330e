#pragma once
#include "orv/image/Image.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace orv::render_system {

class TrueTypeFont;

// The atlas file name of a font: its ".ttfd" file name with ".png" in its place.
std::string font_texture_file_name(const std::string& name, int32_t size, uint32_t flags);

// A font built from the platform's glyphs: its resource (id (".ttfd" name, rt_true_type_font,
// device 0) already given) and its atlas, ready to be saved as PNG (rows bottom-up, so the saved
// picture shows each glyph upright with its top at the record's top row).
struct BuiltTrueTypeFont {
    std::shared_ptr<TrueTypeFont> font;
    image::Image atlas;
};

// Draws every character of `glyph_list` (UTF-16 code units, in order) with the face `face_name`
// at `size` pixels in the style the flags select (exactly 2 bold, 4 italic, 6 bold italic, any
// other value regular) and packs them into the smallest atlas from 64 x 64 to 1024 x 1024 that
// holds them, trying heights in the outer loop. An empty list, or one that fits no atlas, gives
// a font with metrics and no glyphs and a blank 64 x 64 atlas. A face the platform cannot find
// gives zero metrics and empty glyph boxes.
BuiltTrueTypeFont build_true_type_font(const std::wstring& glyph_list, const std::string& face_name,
                                       int32_t size, uint32_t flags);

// Reads a glyph list: the whole stream as 16-bit little-endian code units (the stream is given
// the program's UTF-16 conversion first, so it must not have been read from yet).
std::wstring read_glyph_list(std::wistream& in);

}  // namespace orv::render_system
