#pragma once
#include "orv/file_system_pc/storages/BaseStorage.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>

#include <cstdint>
#include <string>

namespace orv::file_system_pc::zip {

// One stored file of an archive: its name and where its bytes lie in the archive file.
class ZipStorageFileData : public storages::BaseStorageFileData {
public:
    ZipStorageFileData() = default;
    ZipStorageFileData(std::wstring name, uint64_t offset, uint32_t size)
        : name(std::move(name)), offset(offset), size(size) {}

    // The index file's record: "name", "offset", "size". The name is stored as UTF-8 text and
    // converted here, not by the library: boost 1.74 converts wide strings with a loop that never
    // ends on a NUL character or an unfinished multi-byte sequence in a damaged file.
    template <class Archive>
    void save(Archive& archive, unsigned) const {
        const std::string stored_name = utf8_name(name);
        archive << boost::serialization::make_nvp("name", stored_name);
        archive << boost::serialization::make_nvp("offset", offset);
        archive << boost::serialization::make_nvp("size", size);
    }
    template <class Archive>
    void load(Archive& archive, unsigned) {
        std::string stored_name;
        archive >> boost::serialization::make_nvp("name", stored_name);
        name = wide_name(stored_name);
        archive >> boost::serialization::make_nvp("offset", offset);
        archive >> boost::serialization::make_nvp("size", size);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    static std::string utf8_name(const std::wstring& name);
    static std::wstring wide_name(const std::string& stored_name);

    friend bool operator==(const ZipStorageFileData& a, const ZipStorageFileData& b) {
        return a.name == b.name && a.offset == b.offset && a.size == b.size;
    }

    std::wstring name;
    uint64_t offset = 0;  // of the first data byte, past the local header, name and extra field
    uint32_t size = 0;
};

}  // namespace orv::file_system_pc::zip
