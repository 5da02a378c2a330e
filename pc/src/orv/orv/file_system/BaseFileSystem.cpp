/*
 * Supplies the fallback behaviour of a file system that offers none of the optional operations.
 * Streams come back as empty pointers and queries as false, so a caller must test the result
 * before using it. Nothing here throws to signal a missing feature.
 */
#include "orv/file_system/BaseFileSystem.h"

namespace orv::file_system {

BaseFileSystem::~BaseFileSystem() = default;

std::shared_ptr<std::istream> BaseFileSystem::open_input_stream(const std::wstring&) {
    return {};
}

std::shared_ptr<std::ostream> BaseFileSystem::open_output_stream(const std::wstring&) {
    return {};
}

std::shared_ptr<std::wistream> BaseFileSystem::open_wide_input_stream(const std::wstring&) {
    return {};
}

std::shared_ptr<std::wostream> BaseFileSystem::open_wide_output_stream(const std::wstring&) {
    return {};
}

// Unlike the other streams, this one also gives a reason, because its callers can pass it on.
// `error` may be null.
std::shared_ptr<ReplacingFileStream> BaseFileSystem::open_replacing_output_stream(const std::wstring&,
                                                                                 const std::wstring&,
                                                                                 std::string* error) {
    if (error)
        *error = "this file system cannot replace files";
    return {};
}

// The list keeps what it already held.
void BaseFileSystem::list_files(const std::wstring&, std::vector<FileInfo>&) {}

bool BaseFileSystem::file_info(const std::wstring&, FileInfo&) {
    return false;
}

bool BaseFileSystem::copy_file(const std::wstring&, const std::wstring&, bool) {
    return false;
}

std::string BaseFileSystem::text_for_path(const std::wstring&) {
    return {};
}

bool BaseFileSystem::exists(const std::wstring&) {
    return false;
}

// The time argument is left untouched.
bool BaseFileSystem::last_write_time(const std::wstring&, int64_t&) {
    return false;
}

}  // namespace orv::file_system
