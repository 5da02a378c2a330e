#pragma once
#include "orv/file_system_pc/PCFileSystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv::file_system_pc {

namespace zip {
class ZipStorage;
class ZipStorageFileData;
}  // namespace zip

// Where an indexed name lives: the stored name, its archive and its record in that archive.
struct ZipIndexEntry {
    std::wstring name;
    std::shared_ptr<zip::ZipStorage> storage;
    zip::ZipStorageFileData* data = nullptr;
};

// The read-only file system of the ".bzs" archives of one folder, under the scheme "zip".
// Entry names are looked up without regard to letter case; among archives that hold the same
// name, the one whose path sorts last wins. Built once at start-up; afterwards the index is only
// read, by the main thread and the loader thread at once, without locks.
//
// Slots that archives cannot support throw: the changing operations "u cannot do this inside zip
// archive", `file_info` and `exists` the not-implemented failure. The wide streams, `list_files`
// and `last_write_time` are the disk's: they treat the path as a disk path.
class PCZipFileSystem : public PCFileSystem {
public:
    // `folder` ends with a separator. Throws the unreachable-point "exception" as a DataFileError
    // naming the archive when an archive is malformed; a damaged index file is passed over for
    // its archive. A file that is no archive at all (too short, or neither ending with an end
    // record nor starting with an entry) yields no entries and is noted on standard error.
    explicit PCZipFileSystem(const std::wstring& folder);
    ~PCZipFileSystem() override;

    // Empty when the path is in no archive.
    std::shared_ptr<std::istream> open_input_stream(const std::wstring& path) override;
    // Empty for an indexed path (archives are read-only); throws "path not found" otherwise.
    std::shared_ptr<std::ostream> open_output_stream(const std::wstring& path) override;
    bool file_info(const std::wstring& path, file_system::FileInfo& info) override;
    bool create_directory(const std::wstring& path) override;
    bool remove_directory(const std::wstring& path) override;
    bool copy_file(const std::wstring& from, const std::wstring& to, bool overwrite) override;
    bool remove_file(const std::wstring& path) override;
    std::string text_for_path(const std::wstring& path) override;
    bool exists(const std::wstring& path) override;
    // Kept in the table of operations and refused like the changing operations.
    virtual bool reserved_slot_14(const std::wstring& first, const std::wstring& second);
    virtual bool reserved_slot_15(const std::wstring& first, const std::wstring& second);

    const std::vector<std::shared_ptr<zip::ZipStorage>>& storages() const { return m_storages; }
    const std::map<std::wstring, ZipIndexEntry>& index() const { return m_index; }

private:
    std::shared_ptr<PCFileSystem> m_disk;
    std::vector<std::shared_ptr<zip::ZipStorage>> m_storages;
    std::map<std::wstring, ZipIndexEntry> m_index;  // by lower-cased name
};

}  // namespace orv::file_system_pc
