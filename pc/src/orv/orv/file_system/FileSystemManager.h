#pragma once
#include "orv/file_system/BaseFileSystem.h"
#include "orv/file_system/Url.h"

#include <map>
#include <memory>
#include <string>

namespace orv::file_system {

// Finds the file system of a URL's scheme and forwards the call with the URL's path. An unknown
// scheme reports absence (empty pointer, false), as a missing file would.
//
// File systems are registered at start-up on the main thread and never removed; afterwards the
// table is only read (main and loader thread), so it has no lock.
class FileSystemManager {
public:
    FileSystemManager() = default;
    FileSystemManager(const FileSystemManager&) = delete;
    FileSystemManager& operator=(const FileSystemManager&) = delete;
    virtual ~FileSystemManager();

    // A second registration under the same scheme replaces the first.
    void register_file_system(const std::wstring& scheme, std::shared_ptr<BaseFileSystem> file_system);
    std::shared_ptr<BaseFileSystem> find_file_system(const std::wstring& scheme) const;

    std::shared_ptr<std::istream> open_input_stream(const Url& url) const;
    std::shared_ptr<std::ostream> open_output_stream(const Url& url) const;
    std::shared_ptr<std::wistream> open_wide_input_stream(const Url& url) const;
    std::shared_ptr<std::wostream> open_wide_output_stream(const Url& url) const;
    // The safe replace of a saved file (see ReplacingFileStream): writes go to `temporary`, and
    // `commit` renames it over `target`. Both URLs must name the same file system; empty (with
    // the reason in `error`) when they do not or the temporary file cannot be created.
    std::shared_ptr<ReplacingFileStream> open_replacing_output_stream(const Url& target, const Url& temporary,
                                                                      std::string* error = nullptr) const;
    bool remove_file(const Url& url) const;
    bool last_write_time(const Url& url, int64_t& time) const;
    // Within one file system, that file system's copy. Across two, a byte copy through their
    // streams: true only when both opened and every byte was read and written.
    bool copy_file(const Url& from, const Url& to, bool overwrite) const;

private:
    std::map<std::wstring, std::shared_ptr<BaseFileSystem>> m_file_systems;
};

// The process-wide manager, created on first use.
FileSystemManager& file_system_manager();

}  // namespace orv::file_system
