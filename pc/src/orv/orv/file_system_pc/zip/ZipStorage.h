#pragma once
#include "orv/file_system/BaseFileSystem.h"
#include "orv/file_system_pc/storages/BaseStorage.h"
#include "orv/file_system_pc/zip/ZipStorageFileData.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace orv::file_system_pc {
class PCFileSystem;
}  // namespace orv::file_system_pc

namespace orv::file_system_pc::zip {

// One ".bzs" archive: a ZIP of stored entries, read into a list of names and byte ranges.
//
// The list comes from the index file (the archive's path + ".cache") when one exists; otherwise
// from the central directory when the end record sits at the very end of the file (no comment),
// else from a scan of the local headers. Entries of size 0 (folders, empty files) are left out.
// A malformed archive throws ZipException; a malformed index throws the serialization library's
// archive error from `load_zip_cache`, and `load` then reads the archive itself. Entries whose bytes would reach past the end of the archive are rejected with a
// ZipException, so an opened entry never reads beyond its archive.
class ZipStorage : public storages::BaseStorage {
public:
    ZipStorage(std::shared_ptr<file_system::BaseFileSystem> file_system, std::wstring archive_path);

    // Fills the entry list: the index when it opens, the archive itself otherwise.
    void load();
    // False when the index file cannot be opened.
    bool load_zip_cache();
    // Nothing is read when the archive cannot be opened.
    void read_zip_directory();

    void for_each_entry(const std::function<void(storages::BaseStorageFileData*)>& visit) override;
    // Each call opens the archive again, so any number of entries may be read at once. Empty when
    // the archive cannot be opened.
    std::shared_ptr<std::istream> open_entry_input(storages::BaseStorageFileData* entry) override;
    // Archives are read-only: always empty.
    std::shared_ptr<std::ostream> open_entry_output(storages::BaseStorageFileData* entry) override;

    const std::wstring& archive_path() const { return m_archive_path; }
    const std::vector<ZipStorageFileData>& files() const { return m_files; }
    // After `read_zip_directory`: false when the file was too short for an archive, or had
    // neither an end record nor a local header at its start (a stray file of another kind).
    bool is_archive() const { return m_is_archive; }

private:
    bool read_central_directory_file_header_real(std::istream& archive, ZipStorageFileData& record,
                                                 std::vector<char>& buffer);
    bool read_zip_record(std::istream& archive, ZipStorageFileData& record, std::vector<char>& buffer);
    bool read_zip_local_entry(std::istream& archive, ZipStorageFileData& record, std::vector<char>& buffer);
    // Throws unless the record's bytes lie inside the archive.
    void check_inside_archive(const ZipStorageFileData& record) const;

    // Opens the archive through the file system; once loading has opened it as a regular file,
    // the disk file system opens it again without refusing folders each time.
    std::shared_ptr<std::istream> open_archive() const;

    std::shared_ptr<file_system::BaseFileSystem> m_file_system;
    PCFileSystem* m_disk = nullptr;  // the same file system, when it is the disk
    bool m_archive_is_regular = false;  // set while loading, only read afterwards
    std::wstring m_archive_path;
    std::vector<ZipStorageFileData> m_files;
    uint64_t m_archive_size = 0;
    bool m_is_archive = true;
};

}  // namespace orv::file_system_pc::zip
