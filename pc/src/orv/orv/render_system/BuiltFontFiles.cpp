/*
 * Builds a font and stores it as a pair of files, and also produces the glyph lists that say which
 * characters to cover. Baking writes the atlas first and the font second, each through a replacing
 * stream that must be committed, and removes the atlas if the font fails.
 */
#include "orv/render_system/BuiltFontFiles.h"

#include "orv/file_system/ReplacingFileStream.h"
#include "orv/file_system/Url.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/render_system/TrueTypeFontBuilder.h"

#include <system_error>

namespace orv::render_system {

std::filesystem::path built_fonts_folder() {
    return std::filesystem::path(file_system::application_folder()) / "data" / "fonts";
}

bool bake_true_type_font(const std::wstring& glyph_list, const std::string& name, int32_t size,
                         uint32_t flags, const std::filesystem::path& folder) {
    BuiltTrueTypeFont built = build_true_type_font(glyph_list, name, size, flags);
    const std::filesystem::path font_path = folder / true_type_font_file_name(name, size, flags);
    const std::filesystem::path atlas_path = folder / font_texture_file_name(name, size, flags);
    {
        // Opening, saving and committing must each succeed before the font file is started. The
        // scope closes this stream before the font is written.
        const auto atlas = file_system::ReplacingFileStream::open(atlas_path);
        if (!atlas || image::Image::save(*atlas, built.atlas) < 0 || !atlas->commit())
            return false;
    }
    bool written = false;
    {
        const auto font = file_system::ReplacingFileStream::open(font_path);
        if (font) {
            built.font->save(*font);
            written = font->commit();
        }
    }
    if (!written) {
        // No half font is left behind: the atlas goes again.
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing; the function still returns
        // false.
        std::filesystem::remove(atlas_path, error);
    }
    return written;
}

std::wstring base_glyph_list() {
    std::wstring list;
    // Both loops include their end points and give 95 characters each; with the eight below, the
    // list has 198. Starting the second at 0xA1 leaves out the control codes and the no-break
    // space 0xA0.
    for (wchar_t code = 0x20; code <= 0x7E; ++code)
        list += code;
    for (wchar_t code = 0xA1; code <= 0xFF; ++code)
        list += code;
    list += L"\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u20AC";
    return list;
}

std::string glyph_list_file(const std::wstring& glyph_list) {
    std::string bytes;
    bytes.reserve(glyph_list.size() * 2);
    for (const wchar_t code : glyph_list) {
        // Splitting by shifts fixes the byte order whatever the machine's own: the euro sign
        // 0x20AC becomes the bytes AC, 20.
        const auto unit = static_cast<uint16_t>(code);
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

bool write_glyph_list(const std::filesystem::path& path, const std::wstring& glyph_list) {
    return file_system::replace_file(path, glyph_list_file(glyph_list));
}

}  // namespace orv::render_system
