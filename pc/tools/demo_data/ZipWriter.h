#pragma once
#include "orv/file_system_pc/zip/ZipStorageFileData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orv::demo_data {

// One entry as it goes into an archive. Only stored entries (method 0) make a sound archive; the
// other fields exist so tests can make the damaged and unusual archives the reader must survive.
struct ZipEntry {
    ZipEntry(std::string name, std::string data = {}) : name(std::move(name)), data(std::move(data)) {}

    std::string name;
    std::string data;
    uint16_t method = 0;           // 0 stored; anything else is written with the data unchanged
    bool data_descriptor = false;  // flag bit 3: sizes zero in the local header, 12 bytes after data
    std::string local_extra;       // extra field of the local header
};

// Builds a ZIP archive of stored entries in the ".bzs" form: sizes in the local headers, no data
// descriptors, no ZIP64, an optional comment. Info-ZIP's "unzip -t" accepts what it writes.
class ZipWriter {
public:
    void add_file(std::string name, std::string data);
    // A folder entry, "name/" with no data (the reader leaves it out).
    void add_folder(std::string name);
    void add_entry(ZipEntry entry);
    // A comment moves the end record away from the end of the file, so readers scan instead.
    void set_comment(std::string comment) { m_comment = std::move(comment); }

    // The archive's bytes.
    std::string bytes() const;
    // Where each entry's data lies in bytes(), in entry order, sizes of 0 included.
    std::vector<file_system_pc::zip::ZipStorageFileData> locations() const;
    // Byte position in bytes() of the n-th local header, and of the central directory.
    uint64_t local_header_position(std::size_t n) const;
    uint64_t central_directory_position() const;

    // Writes the archive safely (temporary file, sync, rename); false when that failed, leaving
    // any old file in place.
    bool write(const std::string& path) const;
    // Also writes its index, path + ".cache", listing the entries the reader would keep.
    bool write_with_index(const std::string& path) const;

private:
    std::vector<ZipEntry> m_entries;
    std::string m_comment;
};

// The index document of an archive: the records of size 0 are left out, as a reader leaves them.
std::string zip_index_xml(const std::vector<file_system_pc::zip::ZipStorageFileData>& records);

// Replaces `path` with `bytes` through the engine's safe replace (file_system::replace_file).
// False when anything failed; the old file is then untouched.
bool write_file_safely(const std::string& path, const std::string& bytes);

}  // namespace orv::demo_data
