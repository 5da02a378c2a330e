/*
 * Serves files out of archives through one map from lower-cased entry name to archive and record.
 * The constructor works in a fixed order: list the archives through a plain disk file system, sort
 * them, load each, then index their entries. Opening a stream is afterwards one map lookup
 * followed by a call on the storage found. The other operations defined here throw, each with its
 * own line constant.
 */
#include "orv/file_system_pc/PCZipFileSystem.h"

#include "orv/file_system_pc/zip/ZipStorage.h"
#include "orv/file_system/DataFileError.h"
#include "orv/low_level_logic/Exception.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <cstdio>

#include <locale>

namespace orv::file_system_pc {

namespace {

const char* const k_read_only = "u cannot do this inside zip archive";

// Failures name this fixed source and a fixed line per operation, so a crash report points at the
// same place whatever build produced it.
constexpr const char* k_source = "PCZipFileSystem";
constexpr int k_construct_line = 56;
constexpr int k_open_output_line = 111;
constexpr int k_file_info_line = 117;
constexpr int k_create_directory_line = 142;
constexpr int k_remove_directory_line = 148;
constexpr int k_copy_file_line = 154;
constexpr int k_remove_file_line = 160;
constexpr int k_text_for_path_line = 166;
constexpr int k_exists_line = 172;
constexpr int k_reserved_14_line = 178;
constexpr int k_reserved_15_line = 184;

// Character by character through the default locale, as every lookup does.
std::wstring lower_case(const std::wstring& text) {
    // Keys and lookups must pass through the same conversion. It reads the global locale at each
    // call, so changing that locale after construction could make a stored key unreachable.
    // Separators are left alone: a path with backslashes does not find a name stored with slashes.
    std::wstring lower = text;
    if (!lower.empty())
        std::use_facet<std::ctype<wchar_t>>(std::locale()).tolower(lower.data(), lower.data() + lower.size());
    return lower;
}

}  // namespace

PCZipFileSystem::PCZipFileSystem(const std::wstring& folder) : m_disk(std::make_shared<PCFileSystem>()) {
    std::vector<file_system::FileInfo> archives;
    // Without its final separator, "data" would give the pattern "data*.bzs" and search the
    // current folder instead of "data".
    m_disk->list_files(folder + L"*.bzs", archives);
    // The listing comes in disk order, so sorting is what makes the winner among equal names the
    // same on each start.
    std::sort(archives.begin(), archives.end());
    for (const file_system::FileInfo& archive : archives) {
        auto storage = std::make_shared<zip::ZipStorage>(m_disk, archive.name);
        try {
            storage->load();
        } catch (const Exception&) {
            // The archive is named, so that the player can be told which file is damaged.
            throw file_system::DataFileError(
                platform::kernel::utf8_from_wide(archive.name),
                MessageFormat(k_unreachable_template, k_source, static_cast<double>(k_construct_line), "exception"));
        }
        if (!storage->is_archive())
            std::fprintf(stderr, "data: %s is not an archive: skipped\n",
                         platform::kernel::utf8_from_wide(archive.name).c_str());
        // The storage of a skipped file is kept too; without entries it adds nothing to the index.
        m_storages.push_back(std::move(storage));
    }

    for (const auto& storage : m_storages) {
        storage->for_each_entry([&](storages::BaseStorageFileData* entry) {
            auto* data = static_cast<zip::ZipStorageFileData*>(entry);
            // Assignment replaces an earlier record: if a.bzs holds "Map.png" and b.bzs holds
            // "map.png", the key "map.png" ends up at b.bzs. The raw record pointer lives as long
            // as its storage, which the shared pointer beside it keeps alive.
            m_index[lower_case(data->name)] = ZipIndexEntry{data->name, storage, data};
        });
    }
}

PCZipFileSystem::~PCZipFileSystem() = default;

std::shared_ptr<std::istream> PCZipFileSystem::open_input_stream(const std::wstring& path) {
    const auto found = m_index.find(lower_case(path));
    if (found == m_index.end())
        return nullptr;
    return found->second.storage->open_entry_input(found->second.data);
}

std::shared_ptr<std::ostream> PCZipFileSystem::open_output_stream(const std::wstring& path) {
    const auto found = m_index.find(lower_case(path));
    // This relies on throw_unreachable not returning, since `found` is dereferenced next.
    if (found == m_index.end())
        throw_unreachable(k_source, k_open_output_line, "path not found");
    return found->second.storage->open_entry_output(found->second.data);
}

// Throws even for an indexed path, as `exists` does; an empty result from open_input_stream is how
// a missing entry shows.
bool PCZipFileSystem::file_info(const std::wstring&, file_system::FileInfo&) {
    throw_not_implemented(k_source, k_file_info_line);
}

bool PCZipFileSystem::create_directory(const std::wstring&) {
    throw_unreachable(k_source, k_create_directory_line, k_read_only);
}

bool PCZipFileSystem::remove_directory(const std::wstring&) {
    throw_unreachable(k_source, k_remove_directory_line, k_read_only);
}

bool PCZipFileSystem::copy_file(const std::wstring&, const std::wstring&, bool) {
    throw_unreachable(k_source, k_copy_file_line, k_read_only);
}

bool PCZipFileSystem::remove_file(const std::wstring&) {
    throw_unreachable(k_source, k_remove_file_line, k_read_only);
}

std::string PCZipFileSystem::text_for_path(const std::wstring&) {
    throw_unreachable(k_source, k_text_for_path_line, k_read_only);
}

bool PCZipFileSystem::exists(const std::wstring&) {
    throw_not_implemented(k_source, k_exists_line);
}

bool PCZipFileSystem::reserved_slot_14(const std::wstring&, const std::wstring&) {
    throw_unreachable(k_source, k_reserved_14_line, k_read_only);
}

bool PCZipFileSystem::reserved_slot_15(const std::wstring&, const std::wstring&) {
    throw_unreachable(k_source, k_reserved_15_line, k_read_only);
}

}  // namespace orv::file_system_pc
