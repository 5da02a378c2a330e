#pragma once
#include "orv/file_system_pc/storages/BaseStorage.h"

#include <boost/serialization/nvp.hpp>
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

    // The index file's record: "name", "offset", "size".
    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("name", name);
        archive& boost::serialization::make_nvp("offset", offset);
        archive& boost::serialization::make_nvp("size", size);
    }

    friend bool operator==(const ZipStorageFileData& a, const ZipStorageFileData& b) {
        return a.name == b.name && a.offset == b.offset && a.size == b.size;
    }

    std::wstring name;
    uint64_t offset = 0;  // of the first data byte, past the local header, name and extra field
    uint32_t size = 0;
};

}  // namespace orv::file_system_pc::zip
