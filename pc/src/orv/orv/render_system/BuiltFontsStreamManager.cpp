/*
 * Puts a folder on disk behind the wrapped stream manager for fonts and font textures. Reads and
 * time queries ask the wrapped manager first and fall back to the folder, while writes of those
 * two types go straight to the folder. Wide streams and URLs are passed through, so a URL never
 * points at a built file. The private path helper decides which ids may touch the disk.
 */
#include "orv/render_system/BuiltFontsStreamManager.h"

#include "orv/file_system/ReplacingFileStream.h"

#include "orv/render_system/BaseFontsManager.h"
#include "orv/render_system/BuiltFontFiles.h"
#include "orv/render_system/TrueTypeFont.h"

#include <chrono>
#include <fstream>
#include <system_error>

namespace orv::render_system {

using resource_manager::ResourceID;

namespace {

// Font names come from the data: only a plain file name may reach the disk.
bool is_plain_file_name(const std::string& name) {
    // Both slash kinds are refused, so "a/b" and "a\b" fail while "a.ttfd" passes. An embedded
    // null is refused too, because system calls would cut the name there.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool is_font_type(const low_level_logic::NamedId& type) {
    return type == rt_true_type_font() || type == rt_font_texture();
}

}  // namespace

BuiltFontsStreamManager::BuiltFontsStreamManager(
    std::shared_ptr<resource_manager::BaseResourceStreamManager> inner, std::filesystem::path folder)
    : m_inner(std::move(inner)), m_folder(std::move(folder)) {}

std::filesystem::path BuiltFontsStreamManager::built_file(const ResourceID& id) const {
    if (!is_font_type(id.type()) || !is_plain_file_name(id.name()))
        return {};
    // The type is not part of the path, so a font and its atlas need different names.
    return m_folder / id.name();
}

std::shared_ptr<std::istream> BuiltFontsStreamManager::open_input_stream(const ResourceID& id) {
    if (auto stream = m_inner->open_input_stream(id))
        return stream;
    const std::filesystem::path file = built_file(id);
    if (file.empty())
        return nullptr;
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (!stream->is_open())
        return nullptr;
    return stream;
}

std::shared_ptr<std::ostream> BuiltFontsStreamManager::open_output_stream(const ResourceID& id) {
    // Tested here as well as in built_file, whose empty path cannot tell another type (forwarded)
    // from a bad font name (refused).
    if (!is_font_type(id.type()))
        return m_inner->open_output_stream(id);
    const std::filesystem::path file = built_file(id);
    if (file.empty())
        return nullptr;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    return file_system::ReplacingFileStream::open(file);
}

std::shared_ptr<std::wistream> BuiltFontsStreamManager::open_wide_input_stream(const ResourceID& id) {
    return m_inner->open_wide_input_stream(id);
}

std::shared_ptr<std::wostream> BuiltFontsStreamManager::open_wide_output_stream(const ResourceID& id) {
    return m_inner->open_wide_output_stream(id);
}

file_system::Url BuiltFontsStreamManager::resource_url(const ResourceID& id) {
    return m_inner->resource_url(id);
}

file_system::Url BuiltFontsStreamManager::type_root_url(const low_level_logic::NamedId& type) {
    return m_inner->type_root_url(type);
}

bool BuiltFontsStreamManager::last_write_time(const ResourceID& id, int64_t& time) {
    // Same order as open_input_stream, so the time belongs to the file that would be read.
    if (m_inner->last_write_time(id, time))
        return true;
    const std::filesystem::path file = built_file(id);
    if (file.empty())
        return false;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error)
        return false;
    // The file clock's epoch is implementation-defined; converting to the system clock gives
    // seconds since 1970.
    const auto system_time = std::chrono::file_clock::to_sys(written);
    time = std::chrono::duration_cast<std::chrono::seconds>(system_time.time_since_epoch()).count();
    return true;
}

}  // namespace orv::render_system
