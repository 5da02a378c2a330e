#include "orv/file_system_pc/PCZipFileSystem.h"

#include "orv/file_system_pc/zip/ZipStorage.h"
#include "orv/low_level_logic/Exception.h"

#include <algorithm>

#include <locale>

namespace orv::file_system_pc {

namespace {

const char* const k_read_only = "u cannot do this inside zip archive";

// Character by character through the default locale, as every lookup does.
std::wstring lower_case(const std::wstring& text) {
    std::wstring lower = text;
    if (!lower.empty())
        std::use_facet<std::ctype<wchar_t>>(std::locale()).tolower(lower.data(), lower.data() + lower.size());
    return lower;
}

}  // namespace

PCZipFileSystem::PCZipFileSystem(const std::wstring& folder) : m_disk(std::make_shared<PCFileSystem>()) {
    std::vector<file_system::FileInfo> archives;
    m_disk->list_files(folder + L"*.bzs", archives);
    std::sort(archives.begin(), archives.end());
    try {
        for (const file_system::FileInfo& archive : archives) {
            auto storage = std::make_shared<zip::ZipStorage>(m_disk, archive.name);
            storage->load();
            m_storages.push_back(std::move(storage));
        }
    } catch (const Exception&) {
        ORV_UNREACHABLE("exception");
    }

    for (const auto& storage : m_storages) {
        storage->for_each_entry([&](storages::BaseStorageFileData* entry) {
            auto* data = static_cast<zip::ZipStorageFileData*>(entry);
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
    if (found == m_index.end())
        ORV_UNREACHABLE("path not found");
    return found->second.storage->open_entry_output(found->second.data);
}

bool PCZipFileSystem::file_info(const std::wstring&, file_system::FileInfo&) {
    ORV_NOT_IMPLEMENTED();
}

bool PCZipFileSystem::create_directory(const std::wstring&) {
    ORV_UNREACHABLE(k_read_only);
}

bool PCZipFileSystem::remove_directory(const std::wstring&) {
    ORV_UNREACHABLE(k_read_only);
}

bool PCZipFileSystem::copy_file(const std::wstring&, const std::wstring&, bool) {
    ORV_UNREACHABLE(k_read_only);
}

bool PCZipFileSystem::remove_file(const std::wstring&) {
    ORV_UNREACHABLE(k_read_only);
}

std::string PCZipFileSystem::text_for_path(const std::wstring&) {
    ORV_UNREACHABLE(k_read_only);
}

bool PCZipFileSystem::exists(const std::wstring&) {
    ORV_NOT_IMPLEMENTED();
}

bool PCZipFileSystem::reserved_slot_14(const std::wstring&, const std::wstring&) {
    ORV_UNREACHABLE(k_read_only);
}

bool PCZipFileSystem::reserved_slot_15(const std::wstring&, const std::wstring&) {
    ORV_UNREACHABLE(k_read_only);
}

}  // namespace orv::file_system_pc
