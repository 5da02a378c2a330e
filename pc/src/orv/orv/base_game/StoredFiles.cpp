/*
 * Checks a file before it is read, moves a damaged one out of the way and tells the player about
 * problems. A resource id is first turned into a disk path, which the state check and the renaming
 * then work on. The texts already told are kept in one set for the whole process, guarded by a
 * mutex.
 */
#include "orv/base_game/StoredFiles.h"

#include "orv/file_system/Url.h"
#include "orv/resource_manager/BaseResourceStreamManager.h"

#include "platform/kernel/Kernel.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::base_game {

namespace {

std::mutex g_reported_lock;
std::set<std::string> g_reported;

}  // namespace

StoredFileState stored_file_state(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either. Other errors do not prove absence and must not be reported as `missing`.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return {StoredFileState::Kind::unreadable, std::strerror(errno)};
    }
    if (S_ISDIR(status.st_mode))
        return {StoredFileState::Kind::unreadable, "it is a folder"};
    // The limit itself still passes: 1048576 bytes are accepted, 1048577 are not.
    if (static_cast<std::uintmax_t>(status.st_size) > k_stored_file_size_limit)
        return {StoredFileState::Kind::too_large, "it is " + std::to_string(status.st_size) +
                                                      " bytes long, far more than any such file holds"};
    // O_NONBLOCK: a named pipe in its place must not hold the start forever.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return {StoredFileState::Kind::unreadable, std::strerror(errno)};
    ::close(descriptor);
    // A named pipe opens at once with O_NONBLOCK, so a successful open does not prove a regular
    // file.
    if (!S_ISREG(status.st_mode))
        return {StoredFileState::Kind::unreadable, "it is not a regular file"};
    return {StoredFileState::Kind::readable, {}};
}

std::filesystem::path stored_file_path(resource_manager::BaseResourceStreamManager& streams,
                                       const resource_manager::ResourceID& id) {
    const file_system::Url url = streams.resource_url(id);
    if (url.scheme() != L"file")
        return {};
    std::wstring path = url.path();
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return platform::kernel::utf8_from_wide(path);
}

std::filesystem::path keep_aside(const std::filesystem::path& path) {
    for (int attempt = 1; attempt < 100; ++attempt) {
        std::filesystem::path aside = path;
        aside += attempt == 1 ? ".damaged" : ".damaged" + std::to_string(attempt);
        std::error_code error;
        // `symlink_status` does not follow links, so a dangling link also counts as a taken name
        // and is not overwritten by the rename.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error)))
            continue;
        if (::rename(path.c_str(), aside.c_str()) != 0)
            return {};
        return aside;
    }
    // All 99 names, up to ".damaged99", are taken.
    return {};
}

void report_stored_file_problem(const std::string& text) {
    {
        // The lock ends before the message box opens, so a box left waiting does not block other
        // threads that report.
        std::lock_guard guard(g_reported_lock);
        if (!g_reported.insert(text).second)
            return;
    }
    platform::window::MessageBoxA(nullptr, text.c_str(), "Saved games", platform::window::MB_OK);
}

void forget_reported_stored_file_problems() {
    std::lock_guard guard(g_reported_lock);
    g_reported.clear();
}

}  // namespace orv::base_game
