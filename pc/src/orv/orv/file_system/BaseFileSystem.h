#pragma once
#include "orv/file_system/FileInfo.h"
#include "orv/file_system/ReplacingFileStream.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orv::file_system {

// One kind of storage reached through a URL scheme. Every path is the part of a URL after "://".
// The defaults report absence (empty pointer, false), so a file system overrides what it offers.
class BaseFileSystem {
public:
    BaseFileSystem() = default;
    BaseFileSystem(const BaseFileSystem&) = delete;
    BaseFileSystem& operator=(const BaseFileSystem&) = delete;
    virtual ~BaseFileSystem();

    virtual std::shared_ptr<std::istream> open_input_stream(const std::wstring& path);
    virtual std::shared_ptr<std::ostream> open_output_stream(const std::wstring& path);
    virtual std::shared_ptr<std::wistream> open_wide_input_stream(const std::wstring& path);
    virtual std::shared_ptr<std::wostream> open_wide_output_stream(const std::wstring& path);
    // A stream that replaces the file `path` when committed, writing first to `temporary` (a path
    // in the same folder). Only a writable disk offers it; `error` receives why it could not open.
    virtual std::shared_ptr<ReplacingFileStream> open_replacing_output_stream(const std::wstring& path,
                                                                              const std::wstring& temporary,
                                                                              std::string* error);
    // Appends one record per file that matches; never clears the list.
    virtual void list_files(const std::wstring& pattern, std::vector<FileInfo>& list);
    virtual bool file_info(const std::wstring& path, FileInfo& info);
    virtual bool create_directory(const std::wstring& path) = 0;
    virtual bool remove_directory(const std::wstring& path) = 0;
    virtual bool copy_file(const std::wstring& from, const std::wstring& to, bool overwrite);
    virtual bool remove_file(const std::wstring& path) = 0;
    virtual std::string text_for_path(const std::wstring& path);
    virtual bool exists(const std::wstring& path);
    // Seconds since 1970-01-01 00:00 UTC; `time` is left as it was when the answer is false.
    virtual bool last_write_time(const std::wstring& path, int64_t& time);
};

}  // namespace orv::file_system
