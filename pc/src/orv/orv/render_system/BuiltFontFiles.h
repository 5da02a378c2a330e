#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace orv::render_system {

// The folder on disk where fonts built at run time are kept: "data/fonts/" in the program's
// folder, beside the archives that normally hold the fonts.
std::filesystem::path built_fonts_folder();

// Builds the font (name, size, flags) from `glyph_list` with the platform's glyphs and writes its
// ".ttfd" file and its ".png" atlas into `folder` (which must exist). The demo data generator bakes
// the fonts the data names with it. True when both files were written; a failure leaves no
// partial files.
bool bake_true_type_font(const std::wstring& glyph_list, const std::string& name, int32_t size,
                         uint32_t flags, const std::filesystem::path& folder);

// The characters the program's fonts cover: printable ASCII, Latin-1 and the typographic quotes,
// dashes, ellipsis and euro sign.
std::wstring base_glyph_list();

// The bytes of a glyph list file as the fonts manager reads it: 16-bit little-endian code units,
// no byte order mark.
std::string glyph_list_file(const std::wstring& glyph_list);

// Writes glyph_list_file(glyph_list) to `path`, replacing it only when everything was written.
// True on success.
bool write_glyph_list(const std::filesystem::path& path, const std::wstring& glyph_list);

}  // namespace orv::render_system
