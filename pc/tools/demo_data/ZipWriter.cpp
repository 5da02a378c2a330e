/*
 * Collects entries in memory and lays them out as a ZIP archive: local headers with their data,
 * then the central directory, then the end record. The position methods compute the same layout
 * arithmetically, without building the bytes, so any change to what is written per entry must be
 * made in both places. The index is made from those computed positions and goes into a second file
 * beside the archive.
 */
#include "demo_data/ZipWriter.h"

#include "orv/file_system/ReplacingFileStream.h"
#include "platform/kernel/Kernel.h"

#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/vector.hpp>

#include <sstream>
#include <zlib.h>

namespace orv::demo_data {

namespace {

// Stored entries need ZIP 1.0; folders 2.0. "Made by" 2.0 on MS-DOS: attributes are DOS ones.
constexpr uint16_t k_version_stored = 10;
constexpr uint16_t k_version_folder = 20;
constexpr uint16_t k_version_made_by = 20;
constexpr uint16_t k_dos_time = 0;       // 00:00:00
// DOS dates pack years since 1980 from bit 9, the month from bit 5 and the day from bit 0: 0 + (1
// << 5) + 1 = 0x21. A fixed date keeps the output the same from run to run.
constexpr uint16_t k_dos_date = 0x0021;  // 1980-01-01
constexpr uint32_t k_dos_folder_attribute = 0x10;
// Must match the fixed fields bytes() writes before the name: 4 for the signature, 5 x 2, 3 x 4
// and 2 x 2 make 30.
constexpr std::size_t k_local_header_size = 30;
constexpr std::size_t k_central_header_size = 46;

// Writes the low byte first, as ZIP requires, and drops everything above bit 15.
void put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The inner call with a null buffer returns zlib's starting value for the checksum.
uint32_t crc_of(const std::string& data) {
    return static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()),
                                       static_cast<uInt>(data.size())));
}

bool is_folder(const ZipEntry& entry) {
    return !entry.name.empty() && entry.name.back() == '/';
}

// CRC and two sizes of 4 bytes each, written without the optional signature.
std::size_t descriptor_size(const ZipEntry& entry) {
    return entry.data_descriptor ? 12 : 0;
}

}  // namespace

void ZipWriter::add_file(std::string name, std::string data) {
    add_entry(ZipEntry(std::move(name), std::move(data)));
}

void ZipWriter::add_folder(std::string name) {
    // An empty name becomes "/"; a name that already ends in a slash is kept as it is.
    if (name.empty() || name.back() != '/')
        name += '/';
    add_entry(ZipEntry(std::move(name)));
}

void ZipWriter::add_entry(ZipEntry entry) {
    m_entries.push_back(std::move(entry));
}

// Adds up the full length of the entries before n. With a first entry "a" holding 5 bytes and no
// extra field, header 1 lies at 30 + 1 + 5 = 36. An n past the last entry gives the end of all
// entries, which is where the central directory starts.
uint64_t ZipWriter::local_header_position(std::size_t n) const {
    uint64_t position = 0;
    for (std::size_t i = 0; i < n && i < m_entries.size(); ++i) {
        const ZipEntry& entry = m_entries[i];
        position += k_local_header_size + entry.name.size() + entry.local_extra.size() + entry.data.size() +
                    descriptor_size(entry);
    }
    return position;
}

uint64_t ZipWriter::central_directory_position() const {
    return local_header_position(m_entries.size());
}

std::vector<file_system_pc::zip::ZipStorageFileData> ZipWriter::locations() const {
    std::vector<file_system_pc::zip::ZipStorageFileData> records;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const ZipEntry& entry = m_entries[i];
        // The data follows the fixed header, the name and the extra field, so for a first entry
        // "a" it starts at 31.
        records.emplace_back(
            platform::kernel::wide_from_name(entry.name),  // as the reader widens the stored bytes
            local_header_position(i) + k_local_header_size + entry.name.size() + entry.local_extra.size(),
            static_cast<uint32_t>(entry.data.size()));
    }
    return records;
}

std::string ZipWriter::bytes() const {
    std::string out;
    std::string directory;
    for (const ZipEntry& entry : m_entries) {
        // Taken before anything of this entry is appended, so it is the position of its local
        // header, which the directory record needs.
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = crc_of(entry.data);
        const uint32_t size = static_cast<uint32_t>(entry.data.size());
        const uint16_t version = is_folder(entry) ? k_version_folder : k_version_stored;
        const uint16_t flags = entry.data_descriptor ? 0x0008 : 0;

        put32(out, 0x04034b50);
        put16(out, version);
        put16(out, flags);
        put16(out, entry.method);
        put16(out, k_dos_time);
        put16(out, k_dos_date);
        // With a descriptor the local CRC and sizes are zero and the real values follow the data;
        // the central record carries the real ones either way.
        put32(out, entry.data_descriptor ? 0 : crc);
        put32(out, entry.data_descriptor ? 0 : size);
        put32(out, entry.data_descriptor ? 0 : size);
        put16(out, static_cast<uint32_t>(entry.name.size()));
        put16(out, static_cast<uint32_t>(entry.local_extra.size()));
        out += entry.name;
        out += entry.local_extra;
        out += entry.data;
        if (entry.data_descriptor) {
            put32(out, crc);
            put32(out, size);
            put32(out, size);
        }

        // The directory grows in its own string because it has to come after the last entry's
        // data.
        put32(directory, 0x02014b50);
        put16(directory, k_version_made_by);
        put16(directory, version);
        put16(directory, flags);
        put16(directory, entry.method);
        put16(directory, k_dos_time);
        put16(directory, k_dos_date);
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, static_cast<uint32_t>(entry.name.size()));
        put16(directory, 0);  // extra field
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, is_folder(entry) ? k_dos_folder_attribute : 0);
        put32(directory, offset);
        directory += entry.name;
    }
    // Has to be read before the directory is appended, or it would point past it.
    const uint32_t directory_offset = static_cast<uint32_t>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    // Both disk numbers are 0 for a single-part archive, so the two entry counts below are equal.
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<uint32_t>(m_entries.size()));
    put16(out, static_cast<uint32_t>(m_entries.size()));
    put32(out, static_cast<uint32_t>(directory.size()));
    put32(out, directory_offset);
    put16(out, static_cast<uint32_t>(m_comment.size()));
    out += m_comment;
    return out;
}

bool ZipWriter::write(const std::string& path) const {
    return write_file_safely(path, bytes());
}

bool ZipWriter::write_with_index(const std::string& path) const {
    // The index is written only once the archive is in place. If the index then fails, the result
    // is false although the new archive stays.
    return write(path) && write_file_safely(path + ".cache", zip_index_xml(locations()));
}

std::string zip_index_xml(const std::vector<file_system_pc::zip::ZipStorageFileData>& records) {
    std::vector<file_system_pc::zip::ZipStorageFileData> kept;
    for (const auto& record : records)
        if (record.size != 0)
            kept.push_back(record);
    std::ostringstream out;
    {
        // The inner block matters: the archive's destructor writes the closing XML tags, so it
        // must run before out.str() is read.
        boost::archive::xml_oarchive archive(out);
        archive << boost::serialization::make_nvp("m_files", kept);
    }
    return out.str();
}

bool write_file_safely(const std::string& path, const std::string& bytes) {
    return file_system::replace_file(path, bytes);
}

}  // namespace orv::demo_data
