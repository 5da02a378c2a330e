#pragma once
#include "orv/file_system/BaseFileSystem.h"

namespace orv::file_system_pc {

// The local disk under the scheme "file": a path is a disk path, absolute or relative to the
// current folder; "/" and "\" both separate names. Holds no state, so the main thread and the
// loader thread share one instance freely.
//
// The existence tests, the streams and the listing report absence by an empty pointer, false or
// nothing appended. The changing operations (create, remove, copy) and the record queries report
// an operating-system failure by throwing boost::filesystem::filesystem_error.
class PCFileSystem : public file_system::BaseFileSystem {
public:
    PCFileSystem();
    ~PCFileSystem() override;

    std::shared_ptr<std::istream> open_input_stream(const std::wstring& path) override;
    // As open_input_stream, for a path the caller has already opened as a regular file (an archive
    // opened once at loading and then once per entry read): a folder is not refused again. The
    // stream is unbuffered, for readers that read whole blocks (the archive's window).
    std::shared_ptr<std::istream> open_regular_input_stream(const std::wstring& path);
    std::shared_ptr<std::ostream> open_output_stream(const std::wstring& path) override;
    std::shared_ptr<std::wistream> open_wide_input_stream(const std::wstring& path) override;
    std::shared_ptr<std::wostream> open_wide_output_stream(const std::wstring& path) override;
    // A temporary file `temporary`, renamed over `path` on commit.
    std::shared_ptr<file_system::ReplacingFileStream> open_replacing_output_stream(const std::wstring& path,
                                                                                   const std::wstring& temporary,
                                                                                   std::string* error) override;
    // The pattern's last name, after "\w", is a regular expression (so "*.bzs" becomes "\w*.bzs"
    // and matches word characters, any one character, then "bzs"); it must match a whole file
    // name of the folder, case-sensitively. Regular files only, sub-folders are not entered.
    void list_files(const std::wstring& pattern, std::vector<file_system::FileInfo>& list) override;
    bool file_info(const std::wstring& path, file_system::FileInfo& info) override;
    // One folder, not its parents: false when a folder of that name exists already.
    bool create_directory(const std::wstring& path) override;
    bool remove_directory(const std::wstring& path) override;
    // Never overwrites, whatever `overwrite` says: an existing target throws. Callers that mean to
    // replace a file remove it first.
    bool copy_file(const std::wstring& from, const std::wstring& to, bool overwrite) override;
    bool remove_file(const std::wstring& path) override;
    std::string text_for_path(const std::wstring& path) override;
    bool exists(const std::wstring& path) override;
    bool last_write_time(const std::wstring& path, int64_t& time) override;
};

}  // namespace orv::file_system_pc
