/*
 * Collects the files of a data set in memory, grouped by archive name or kept loose, and puts them
 * on disk in one go. The add methods and index_archive only record what is wanted, in whatever
 * order; nothing reaches the disk until write, which clears out stale archives first and then
 * writes archives, loose files and program files.
 */
#include "demo_data/DataSet.h"

#include "orv/resource_manager/SegmentSizeResource.h"

#include <filesystem>
#include <system_error>

#include "demo_data/ZipWriter.h"

namespace orv::demo_data {

namespace {

constexpr const char* k_archive_extension = ".bzs";
constexpr const char* k_index_extension = ".cache";

}  // namespace

// The first file added under a name creates that archive; adding the same path again replaces the
// earlier bytes.
void DataSet::add_archive_file(const std::string& archive, const std::string& path, std::string bytes) {
    m_archives[archive][path] = std::move(bytes);
}

void DataSet::add_loose_file(const std::string& path, std::string bytes) {
    m_loose_files[path] = std::move(bytes);
}

void DataSet::add_program_file(const std::string& path, std::string bytes) {
    m_program_files[path] = std::move(bytes);
}

// Only a mark: an archive that never receives a file is not written, indexed or not.
void DataSet::index_archive(const std::string& archive) {
    m_indexed.insert(archive);
}

void DataSet::add_segment_size(const std::string& group, int32_t bytes) {
    resource_manager::SegmentSizeResource segment(group);
    segment.set_size(bytes);
    add_archive_file("en", "en/segments/" + group, saved(segment));
}

// An empty result means an unknown archive, an unknown path or a file with no bytes; callers can't
// tell these apart.
std::string DataSet::archive_file(const std::string& archive, const std::string& path) const {
    const auto found = m_archives.find(archive);
    if (found == m_archives.end())
        return {};
    const auto file = found->second.find(path);
    return file == found->second.end() ? std::string() : file->second;
}

bool DataSet::write(const std::string& folder) const {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(folder) / "data";
    std::error_code error;
    fs::create_directories(data, error);
    if (error)
        return false;

    // Archives of an earlier run that this set no longer writes would still be mounted.
    for (const fs::directory_entry& entry : fs::directory_iterator(data, error)) {
        const bool archive = entry.path().extension() == k_archive_extension;
        const bool index = entry.path().extension() == k_index_extension;
        if (!archive && !index)
            continue;
        // An index loses two extensions, so both "en.bzs.cache" and "en.bzs" come down to "en",
        // the key used in m_archives.
        const std::string stem = fs::path(index ? entry.path().stem() : entry.path()).stem().string();
        // An index goes even when its archive stays, if that archive is no longer marked as
        // indexed.
        const bool kept = m_archives.count(stem) != 0 && (archive || m_indexed.count(stem) != 0);
        if (!kept)
            fs::remove(entry.path(), error);
    }

    bool written = true;
    for (const auto& [archive, files] : m_archives) {
        ZipWriter writer;
        for (const auto& [path, bytes] : files)
            writer.add_file(path, bytes);
        const std::string path = (data / (archive + k_archive_extension)).string();
        // A failure is remembered in the result but doesn't stop the remaining files from being
        // written.
        written &= m_indexed.count(archive) != 0 ? writer.write_with_index(path) : writer.write(path);
    }
    const auto write_files = [&](const fs::path& root, const std::map<std::string, std::string>& files) {
        for (const auto& [path, bytes] : files) {
            const fs::path target = root / path;
            fs::create_directories(target.parent_path(), error);
            written &= write_file_safely(target.string(), bytes);
        }
    };
    write_files(data, m_loose_files);
    // Program files land beside the "data" folder, not in it.
    write_files(fs::path(folder), m_program_files);
    return written;
}

}  // namespace orv::demo_data
