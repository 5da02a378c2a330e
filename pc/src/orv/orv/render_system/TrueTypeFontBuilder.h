#pragma once
#include "orv/file_system/Url.h"
#include "orv/image/Image.h"

#include "platform/window/NativeWindow.h"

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

// Where the fonts manager finds the characters it builds fonts from:
// "file://" + the program's folder + "data/fonts/base_ttf_glyphs.txt".
file_system::Url glyph_list_url();
// Reads the glyph list at `url` through the file-system manager. Raises Exception when it cannot
// be opened: a font built without it would have no glyphs and would be kept on disk for good.
std::wstring read_glyph_list(const file_system::Url& url);

// Builds the font (name, size, flags) from `glyph_list` and stores it where the fonts are read:
// the atlas through the stream manager as the rt_font_texture resource of its ".png" name, then
// the font through the save_resource of the rt_true_type_font context, which caches it and
// writes it. The font is written only when its atlas was, so no file on disk ever names a missing
// atlas; it is cached for the rest of the run either way. `window` is the window whose drawing
// surface the platform's glyph drawing may borrow; the glyph stand-in draws on its own.
void rasterise_true_type_font(const std::wstring& glyph_list, const std::string& name,
                              platform::window::HWND window, int32_t size, uint32_t flags);

}  // namespace orv::render_system
