/*
 * Maps wide path strings onto the local disk. disk_path turns a path into a UTF-8 Boost path for
 * the Boost and replacing-stream calls, while the Unicode streams receive the caller's path
 * unchanged. list_files builds its records through file_info, so a listed name is a path that can
 * be passed back to the other methods. Nothing is kept between calls.
 */
#include "orv/file_system_pc/PCFileSystem.h"

#include "orv/file_system/FileStreams.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <boost/regex.hpp>
#include <fstream>

namespace orv::file_system_pc {

namespace fs = boost::filesystem;
using file_system::FileInfo;

namespace {

// The disk names in UTF-8; a backslash separates names as "/" does, as callers expect.
fs::path disk_path(const std::wstring& path) {
    // On POSIX systems a backslash is an ordinary character in a file name, so it has to be
    // replaced before the path is built.
    std::wstring slashes = path;
    std::replace(slashes.begin(), slashes.end(), L'\\', L'/');
    return fs::path(platform::kernel::utf8_from_wide(slashes));
}

// Turns a stream that failed to open into an empty pointer. Callers name the base stream type
// explicitly, which lets the pointer to the concrete stream convert on the way in.
template <class Stream>
std::shared_ptr<Stream> opened_or_empty(std::shared_ptr<Stream> stream) {
    if (!stream || stream->fail())
        return nullptr;
    return stream;
}

}  // namespace

PCFileSystem::PCFileSystem() = default;

PCFileSystem::~PCFileSystem() = default;

std::shared_ptr<std::istream> PCFileSystem::open_input_stream(const std::wstring& path) {
    return opened_or_empty<std::istream>(file_system::UnicodeIFStream::open(path, std::ios_base::binary));
}

std::shared_ptr<std::istream> PCFileSystem::open_regular_input_stream(const std::wstring& path) {
    // A plain file stream, unbuffered: no C run-time file under it, no folder check, and reads go
    // straight into the reader's block, the least an opening and a read can cost.
    auto stream = std::make_shared<std::ifstream>();
    // The buffer has to be switched off before open; libstdc++ ignores the request once the file
    // is open.
    stream->rdbuf()->pubsetbuf(nullptr, 0);
    stream->open(disk_path(path).native(), std::ios_base::binary);
    if (!stream->is_open())
        return nullptr;
    return stream;
}

std::shared_ptr<std::ostream> PCFileSystem::open_output_stream(const std::wstring& path) {
    return opened_or_empty<std::ostream>(file_system::UnicodeOFStream::open(path, std::ios_base::binary));
}

std::shared_ptr<std::wistream> PCFileSystem::open_wide_input_stream(const std::wstring& path) {
    return opened_or_empty<std::wistream>(
        file_system::WideUnicodeIFStream::open(path, std::ios_base::binary));
}

std::shared_ptr<std::wostream> PCFileSystem::open_wide_output_stream(const std::wstring& path) {
    return opened_or_empty<std::wostream>(
        file_system::WideUnicodeOFStream::open(path, std::ios_base::binary));
}

std::shared_ptr<file_system::ReplacingFileStream> PCFileSystem::open_replacing_output_stream(
    const std::wstring& path, const std::wstring& temporary, std::string* error) {
    return file_system::ReplacingFileStream::open(disk_path(path).string(), disk_path(temporary).string(), error);
}

void PCFileSystem::list_files(const std::wstring& pattern, std::vector<FileInfo>& list) {
    std::wstring slashes = pattern;
    std::replace(slashes.begin(), slashes.end(), L'\\', L'/');
    const std::size_t last_separator = slashes.rfind(L'/');
    const std::wstring folder =
        last_separator == std::wstring::npos ? std::wstring() : slashes.substr(0, last_separator);
    const std::wstring last_name =
        last_separator == std::wstring::npos ? slashes : slashes.substr(last_separator + 1);
    // The prefix gives a leading "*" something to repeat, as an expression cannot start with it.
    // "*.bzs" then accepts "main.bzs" but not "main-1.bzs", where the hyphen uses up the single
    // free character.
    const boost::wregex expression(L"\\w" + last_name);

    // A pattern "*.bzs" with no folder lists the current folder and reports bare names.
    const fs::path disk_folder = folder.empty() && last_separator == std::wstring::npos ? fs::path(".")
                                 : folder.empty()                                       ? fs::path("/")
                                                                                        : disk_path(folder);
    boost::system::error_code error;
    if (!fs::is_directory(disk_folder, error))
        return;

    FileInfo info;
    for (fs::directory_iterator entry(disk_folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // A separate code keeps one unreadable entry from ending the walk, since the loop stops
        // when `error` is set. Matches found before such a stop stay in the list, in whatever
        // order the disk yields them.
        boost::system::error_code status_error;
        if (!fs::is_regular_file(entry->status(status_error)))
            continue;
        const std::wstring name = platform::kernel::wide_from_utf8(entry->path().filename().string());
        if (!boost::regex_match(name, expression))
            continue;
        const std::wstring full_path =
            last_separator == std::wstring::npos ? name : slashes.substr(0, last_separator) + L"/" + name;
        // A file removed while the folder is walked is left out, not reported with the previous
        // match's record.
        if (file_info(full_path, info))
            list.push_back(info);
    }
}

// Leaves `info` untouched when the path does not exist. The name recorded is the path as the
// caller wrote it, not the converted disk form.
bool PCFileSystem::file_info(const std::wstring& path, FileInfo& info) {
    const fs::path disk = disk_path(path);
    if (!fs::exists(disk))
        return false;
    info.size = static_cast<int32_t>(static_cast<uint32_t>(fs::file_size(disk)));
    info.name = path;
    info.time = system_tools::DateTime(static_cast<int64_t>(fs::last_write_time(disk)));
    return true;
}

bool PCFileSystem::create_directory(const std::wstring& path) {
    return fs::create_directory(disk_path(path));
}

bool PCFileSystem::remove_directory(const std::wstring& path) {
    const fs::path disk = disk_path(path);
    if (!fs::is_directory(disk))
        return false;
    // Removes an empty folder only; one with content makes this throw, and nothing inside is
    // deleted.
    fs::remove(disk);
    return true;
}

bool PCFileSystem::copy_file(const std::wstring& from, const std::wstring& to, bool) {
    fs::copy_file(disk_path(from), disk_path(to), fs::copy_options::none);
    return true;
}

bool PCFileSystem::remove_file(const std::wstring& path) {
    const fs::path disk = disk_path(path);
    // Refuses a folder as well as a missing name; fs::remove alone would delete an empty folder.
    if (!fs::is_regular_file(disk))
        return false;
    fs::remove(disk);
    return true;
}

std::string PCFileSystem::text_for_path(const std::wstring&) {
    return {};
}

bool PCFileSystem::exists(const std::wstring& path) {
    boost::system::error_code error;
    // The error-code form keeps a failed query from throwing, unlike the one in last_write_time.
    return fs::exists(disk_path(path), error);
}

bool PCFileSystem::last_write_time(const std::wstring& path, int64_t& time) {
    const fs::path disk = disk_path(path);
    if (!fs::exists(disk))
        return false;
    time = static_cast<int64_t>(fs::last_write_time(disk));
    return true;
}

}  // namespace orv::file_system_pc
