/*
 * Leaves a dump and opens a web shortcut when the process crashes. The shortcut's path is built
 * beforehand, in normal running, so the filter only reads a finished buffer; run_application
 * therefore sets the folder before installing the filter.
 */
#include "CrashFilter.h"

#include "platform/shell/Shell.h"

#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::app {

namespace {

namespace crash = platform::crash_dump;

constexpr char k_homepage_name[] = "homepage.url";
char g_homepage_path[PATH_MAX] = {};

}  // namespace

void set_crash_program_folder(const std::string& folder) {
    // Clearing first means a rejected folder leaves an empty path, which the filter skips, rather
    // than an earlier one.
    g_homepage_path[0] = '\0';
    // The sizeof counts the terminator: 13 bytes for the name, so with a 4096-byte buffer a folder
    // of 4083 characters still fits.
    if (folder.size() + sizeof k_homepage_name > sizeof g_homepage_path)
        return;
    std::memcpy(g_homepage_path, folder.data(), folder.size());
    std::memcpy(g_homepage_path + folder.size(), k_homepage_name, sizeof k_homepage_name);
}

bool write_crash_dump(crash::EXCEPTION_POINTERS* pointers) {
    const int file = crash::create_dump_file("minidump.dmp");
    if (file < 0)
        return false;
    crash::MINIDUMP_EXCEPTION_INFORMATION information;
    information.ThreadId = pointers != nullptr ? static_cast<crash::DWORD>(pointers->thread_id) : 0;
    information.ExceptionPointers = pointers;
    information.ClientPointers = 0;
    const bool written = crash::MiniDumpWriteDump(file, pointers != nullptr ? &information : nullptr) != 0;
    close(file);
    return written;
}

crash::LONG crash_exception_filter(crash::EXCEPTION_POINTERS* pointers) {
    // The result is ignored, so a failed dump does not stop the shortcut.
    write_crash_dump(pointers);
    // The file systems are no place for a signal handler: the file is looked up directly.
    struct stat status {};
    if (g_homepage_path[0] != '\0' && stat(g_homepage_path, &status) == 0)
        platform::shell::open_with_associated_program(g_homepage_path);
    return crash::EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace orv::app
