/*
 * Converts entry names for the index file: saving a record turns its wide name into UTF-8, loading
 * turns it back.
 */
#include "orv/file_system_pc/zip/ZipStorageFileData.h"

#include "platform/kernel/Kernel.h"

namespace orv::file_system_pc::zip {

std::string ZipStorageFileData::utf8_name(const std::wstring& name) {
    return platform::kernel::utf8_from_wide(name);
}

std::wstring ZipStorageFileData::wide_name(const std::string& stored_name) {
    return platform::kernel::wide_from_utf8(stored_name);
}

}  // namespace orv::file_system_pc::zip
