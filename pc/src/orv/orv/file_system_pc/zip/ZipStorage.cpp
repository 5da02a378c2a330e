#include "orv/file_system_pc/zip/ZipStorage.h"

#include "orv/file_system_pc/PCFileSystem.h"
#include "orv/file_system_pc/zip/ZipBuffer.h"
#include "orv/file_system_pc/zip/ZipException.h"
#include "orv/resource_manager/ResourceInputArchiveWrapper.h"
#include "orv/resource_manager/VectorLoader.h"

#include "platform/kernel/Kernel.h"

#include <boost/archive/xml_iarchive.hpp>
#include <boost/serialization/throw_exception.hpp>

#include <iterator>

namespace orv::file_system_pc::zip {

namespace {

constexpr uint32_t k_local_header_signature = 0x04034b50;
constexpr uint32_t k_central_header_signature = 0x02014b50;
constexpr uint32_t k_end_record_signature = 0x06054b50;
constexpr uint32_t k_extra_data_signature = 0x08064b50;
constexpr uint32_t k_digital_signature = 0x05054b50;

constexpr std::streamoff k_end_record_size = 22;
constexpr std::size_t k_central_header_size = 46;
constexpr std::size_t k_local_header_size = 30;

const char* const k_central_header_error = "read_central_directory_file_header_real error!!!";

uint16_t u16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t u32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool read_bytes(std::istream& archive, unsigned char* bytes, std::size_t count) {
    archive.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(archive.gcount()) == count;
}

void skip(std::istream& archive, uint64_t count) {
    archive.seekg(static_cast<std::streamoff>(count), std::ios_base::cur);
}

// Stored names are bytes, widened as resource names are (UTF-8 decoded), so that lookups meet them.
std::wstring widen(const std::vector<char>& buffer) {
    return platform::kernel::wide_from_name(std::string(buffer.begin(), buffer.end()));
}

std::string narrow(const std::wstring& name) {
    std::string text;
    for (const wchar_t c : name)
        text += c < 0x80 ? static_cast<char>(c) : '?';
    return text;
}

}  // namespace

ZipStorage::ZipStorage(std::shared_ptr<file_system::BaseFileSystem> file_system, std::wstring archive_path)
    : m_file_system(std::move(file_system)),
      m_disk(dynamic_cast<PCFileSystem*>(m_file_system.get())),
      m_archive_path(std::move(archive_path)) {}

std::shared_ptr<std::istream> ZipStorage::open_archive() const {
    // The disk refuses a folder with a status query on every opening; an archive that opened while
    // loading is a regular file (the archive file system listed it as one), and reading an entry
    // opens it again each time, so the query is paid once per archive. A folder put in its place
    // later reads as an archive cut short: no bytes.
    if (m_archive_is_regular && m_disk)
        return m_disk->open_regular_input_stream(m_archive_path);
    return m_file_system->open_input_stream(m_archive_path);
}

void ZipStorage::load() {
    // The index only spares reading the archive's directory: a damaged one is dropped and the
    // archive read instead, which is what decides whether the data is whole.
    try {
        if (load_zip_cache())
            return;
    } catch (const Exception&) {
    } catch (const std::exception&) {
    }
    m_files.clear();
    read_zip_directory();
}

bool ZipStorage::load_zip_cache() {
    const auto index = m_file_system->open_input_stream(m_archive_path + L".cache");
    if (!index)
        return false;
    resource_manager::read_xml_archive(*index, resource_manager::k_no_device, [&](auto& archive) {
        // One record per item actually read: a damaged count costs no allocation.
        resource_manager::load_vector(archive, "m_files", m_files);
    });
    m_files.shrink_to_fit();

    // The index is trusted for names and order, but not to send a reader past its archive.
    const auto archive = open_archive();
    m_archive_is_regular = archive != nullptr;
    if (archive) {
        archive->seekg(0, std::ios_base::end);
        m_archive_size = static_cast<uint64_t>(std::max<std::streamoff>(archive->tellg(), 0));
        for (const ZipStorageFileData& record : m_files)
            check_inside_archive(record);
    }
    return true;
}

void ZipStorage::read_zip_directory() {
    const auto archive = open_archive();
    m_archive_is_regular = archive != nullptr;
    if (!archive)
        return;
    archive->seekg(0, std::ios_base::end);
    const std::streamoff archive_size = archive->tellg();
    // A file too short to hold an end record is no archive: it yields no entries, so a stray small
    // file among the archives does not stop start-up.
    m_is_archive = false;
    if (archive_size < k_end_record_size)
        return;
    m_archive_size = static_cast<uint64_t>(archive_size);

    std::vector<char> buffer;
    ZipStorageFileData record;
    unsigned char end_record[k_end_record_size];
    archive->seekg(archive_size - k_end_record_size);
    const bool has_end_record =
        read_bytes(*archive, end_record, sizeof end_record) && u32(end_record) == k_end_record_signature;

    if (has_end_record) {
        const uint16_t entry_count = u16(end_record + 10);
        m_is_archive = true;
        archive->seekg(u32(end_record + 16));
        for (uint32_t i = 0; i < entry_count; ++i)
            if (read_central_directory_file_header_real(*archive, record, buffer))
                m_files.push_back(record);
    } else {
        // A comment (or no end record at all): walk the records from the start. Every record
        // read moves forward, and a failed read or a seek past the end stops the walk.
        archive->clear();
        archive->seekg(0);
        // Neither an end record nor a first local header: a stray file of another kind, which
        // yields no entries as a short one does, rather than an archive that is damaged.
        unsigned char signature[4];
        if (!read_bytes(*archive, signature, sizeof signature) || u32(signature) != k_local_header_signature)
            return;
        archive->seekg(0);
        m_is_archive = true;
        while (archive->good())
            if (read_zip_record(*archive, record, buffer))
                m_files.push_back(record);
    }
    m_files.shrink_to_fit();
}

bool ZipStorage::read_central_directory_file_header_real(std::istream& archive, ZipStorageFileData& record,
                                                         std::vector<char>& buffer) {
    unsigned char header[k_central_header_size];
    if (!read_bytes(archive, header, sizeof header) || u32(header) != k_central_header_signature)
        throw ZipException(k_central_header_error);
    const uint32_t compressed_size = u32(header + 20);
    const uint16_t name_length = u16(header + 28);
    const uint16_t extra_length = u16(header + 30);
    const uint16_t comment_length = u16(header + 32);
    const uint32_t local_header_offset = u32(header + 42);
    if (compressed_size == 0) {
        skip(archive, uint64_t{name_length} + extra_length + comment_length);
        return false;
    }

    buffer.resize(name_length);
    if (!read_bytes(archive, reinterpret_cast<unsigned char*>(buffer.data()), name_length))
        throw ZipException(k_central_header_error);
    record.name = widen(buffer);
    const std::streamoff next_header =
        std::streamoff(archive.tellg()) + std::streamoff{extra_length} + std::streamoff{comment_length};

    unsigned char local[k_local_header_size];
    archive.seekg(local_header_offset);
    if (!read_bytes(archive, local, sizeof local) || u32(local) != k_local_header_signature)
        throw ZipException(k_central_header_error);
    record.offset = uint64_t{local_header_offset} + k_local_header_size + u16(local + 26) + u16(local + 28);
    record.size = u32(local + 22);
    if (record.size != 0)
        check_inside_archive(record);

    archive.seekg(next_header);
    return record.size != 0;
}

bool ZipStorage::read_zip_record(std::istream& archive, ZipStorageFileData& record,
                                 std::vector<char>& buffer) {
    unsigned char bytes[42];
    if (!read_bytes(archive, bytes, 4))
        return false;
    switch (u32(bytes)) {
    case k_local_header_signature:
        return read_zip_local_entry(archive, record, buffer);
    case k_extra_data_signature:
        if (read_bytes(archive, bytes, 4))
            skip(archive, u32(bytes));
        return false;
    case k_central_header_signature:
        if (read_bytes(archive, bytes, 42))
            skip(archive, uint64_t{u16(bytes + 24)} + u16(bytes + 26) + u16(bytes + 28));
        return false;
    case k_digital_signature:
        if (read_bytes(archive, bytes, 2))
            skip(archive, u16(bytes));
        return false;
    case k_end_record_signature:
        if (read_bytes(archive, bytes, 18))
            skip(archive, u16(bytes + 16));
        return false;
    default:
        throw ZipException("Zip: Signature not supported!");
    }
}

bool ZipStorage::read_zip_local_entry(std::istream& archive, ZipStorageFileData& record,
                                      std::vector<char>& buffer) {
    unsigned char header[k_local_header_size - 4];
    if (!read_bytes(archive, header, sizeof header))
        return false;
    const uint16_t flags = u16(header + 2);
    const uint16_t method = u16(header + 4);
    const uint32_t compressed_size = u32(header + 14);
    const uint32_t uncompressed_size = u32(header + 18);
    const uint16_t name_length = u16(header + 22);
    const uint16_t extra_length = u16(header + 24);
    if (method != 0)
        throw ZipException("Zip: Compress method unsuported!");
    if (name_length == 0)
        throw ZipException("Zip: File name not found!");

    buffer.resize(name_length);
    if (!read_bytes(archive, reinterpret_cast<unsigned char*>(buffer.data()), name_length))
        return false;
    record.name = widen(buffer);
    skip(archive, extra_length);
    const std::streamoff data_start = archive.tellg();
    if (data_start < 0)
        return false;
    record.offset = static_cast<uint64_t>(data_start);
    skip(archive, compressed_size);

    record.size = uncompressed_size;
    if (flags & 0x0008) {
        unsigned char descriptor[12];
        if (!read_bytes(archive, descriptor, sizeof descriptor))
            return false;
        record.size = u32(descriptor + 8);
    }
    if (record.size == 0)
        return false;
    check_inside_archive(record);
    return true;
}

void ZipStorage::check_inside_archive(const ZipStorageFileData& record) const {
    if (record.offset > m_archive_size || record.size > m_archive_size - record.offset)
        throw ZipException(MessageFormat("Zip: entry {0} ends at {1}, past the end of its archive",
                                         narrow(record.name),
                                         static_cast<double>(record.offset + record.size)));
}

void ZipStorage::for_each_entry(const std::function<void(storages::BaseStorageFileData*)>& visit) {
    for (ZipStorageFileData& record : m_files)
        visit(&record);
}

std::shared_ptr<std::istream> ZipStorage::open_entry_input(storages::BaseStorageFileData* entry) {
    const auto* record = dynamic_cast<const ZipStorageFileData*>(entry);
    if (!record)
        return nullptr;
    auto archive = open_archive();
    if (!archive)
        return nullptr;
    return std::make_shared<ZipInputStream>(
        std::make_shared<ZipBuffer>(std::move(archive), record->offset, record->size));
}

std::shared_ptr<std::ostream> ZipStorage::open_entry_output(storages::BaseStorageFileData*) {
    return nullptr;
}

}  // namespace orv::file_system_pc::zip
