#include "orv/render_system/BuiltFontFiles.h"

#include "orv/file_system/Url.h"
#include "orv/render_system/TrueTypeFont.h"
#include "orv/render_system/TrueTypeFontBuilder.h"

#include <atomic>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace orv::render_system {

namespace {

// A file buffer over a temporary file that becomes `final_path` when the stream is destroyed,
// if nothing failed.
class ReplacingFileStream final : public std::ostream {
public:
    static std::shared_ptr<ReplacingFileStream> open(const std::filesystem::path& final_path) {
        static std::atomic<unsigned> counter{0};
        std::filesystem::path temporary = final_path;
        temporary += ".part" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file)
            return nullptr;
        return std::shared_ptr<ReplacingFileStream>(new ReplacingFileStream(file, temporary, final_path));
    }

    ~ReplacingFileStream() override {
        bool good = !fail() && m_buffer.pubsync() == 0;
        // The buffer writes through m_file, and a failed stream may still hold bytes: the buffer
        // lets go of the file before it is closed, or its own destructor would flush them through
        // the FILE that fclose has already freed.
        good = m_buffer.close() != nullptr && good;
        good = good && std::fflush(m_file) == 0 && ::fsync(::fileno(m_file)) == 0;
        good = std::fclose(m_file) == 0 && good;
        std::error_code error;
        if (good)
            std::filesystem::rename(m_temporary, m_final, error);
        if (!good || error)
            std::filesystem::remove(m_temporary, error);
    }

private:
    ReplacingFileStream(std::FILE* file, std::filesystem::path temporary, std::filesystem::path final_path)
        : std::ostream(nullptr),
          m_file(file),
          m_buffer(file, std::ios_base::out | std::ios_base::binary),
          m_temporary(std::move(temporary)),
          m_final(std::move(final_path)) {
        rdbuf(&m_buffer);
    }

    std::FILE* m_file;
    __gnu_cxx::stdio_filebuf<char> m_buffer;
    std::filesystem::path m_temporary;
    std::filesystem::path m_final;
};

}  // namespace

std::filesystem::path built_fonts_folder() {
    return std::filesystem::path(file_system::application_folder()) / "data" / "fonts";
}

std::shared_ptr<std::ostream> open_replacing_output_stream(const std::filesystem::path& path) {
    return ReplacingFileStream::open(path);
}

bool bake_true_type_font(const std::wstring& glyph_list, const std::string& name, int32_t size,
                         uint32_t flags, const std::filesystem::path& folder) {
    BuiltTrueTypeFont built = build_true_type_font(glyph_list, name, size, flags);
    const std::filesystem::path font_path = folder / true_type_font_file_name(name, size, flags);
    const std::filesystem::path atlas_path = folder / font_texture_file_name(name, size, flags);
    {
        const auto atlas = open_replacing_output_stream(atlas_path);
        if (!atlas || image::Image::save(*atlas, built.atlas) < 0)
            return false;
    }
    bool written = false;
    {
        const auto font = open_replacing_output_stream(font_path);
        if (font) {
            built.font->save(*font);
            written = static_cast<bool>(font->flush());
        }
    }
    if (!written) {
        // No half font is left behind: the atlas goes again.
        std::error_code error;
        std::filesystem::remove(atlas_path, error);
    }
    return written;
}

std::wstring base_glyph_list() {
    std::wstring list;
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
        const auto unit = static_cast<uint16_t>(code);
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

bool write_glyph_list(const std::filesystem::path& path, const std::wstring& glyph_list) {
    const auto out = open_replacing_output_stream(path);
    if (!out)
        return false;
    const std::string bytes = glyph_list_file(glyph_list);
    out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out->flush());
}

}  // namespace orv::render_system
