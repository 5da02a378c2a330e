/*
 * Finds the user's data folder, makes folders, and hands a file or web link to the desktop's
 * opener. ShellExecuteW checks the verb and that the file exists, then passes a UTF-8 path to
 * open_with_associated_program, which swaps a ".url" file for the link inside it and gives the
 * result to the installed opener or, without one, to spawn_xdg_open. The functions that build
 * strings allocate, so a signal handler must enter at open_with_associated_program. The atomic
 * opener pointer is the state kept between calls.
 */
#include "platform/shell/Shell.h"

#include "platform/kernel/Kernel.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace platform::shell {

namespace {

// Everything below runs on fixed buffers with calls that are safe in a signal handler: the crash
// handler opens the home page with it.

std::atomic<Opener> g_opener{nullptr};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The prefix must already be in lower case, since only `text` is folded. A text that ends early
// mismatches at its NUL, so nothing past it is read.
bool starts_with_no_case(const char* text, const char* prefix) {
    for (; *prefix != '\0'; ++text, ++prefix)
        if (lower(*text) != *prefix)
            return false;
    return true;
}

bool ends_with_no_case(const char* text, std::size_t length, const char* suffix) {
    const std::size_t suffix_length = std::strlen(suffix);
    return length >= suffix_length && starts_with_no_case(text + length - suffix_length, suffix);
}

// Copies the http or https link of a ".url" file's "URL=" line into `link`.
bool read_link(const char* path, char* link, std::size_t capacity) {
    char text[4096];
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    std::size_t size = 0;
    for (;;) {
        const ssize_t got = read(file, text + size, sizeof text - 1 - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += static_cast<std::size_t>(got);
        // A full buffer ends the reading: at most the first 4095 bytes are searched, and one byte
        // stays free for the NUL.
        if (size == sizeof text - 1)
            break;
    }
    close(file);
    text[size] = '\0';

    for (const char* line = text; line < text + size;) {
        const char* end = line;
        while (end < text + size && *end != '\n' && *end != '\r')
            ++end;
        const char* start = line;
        while (start < end && (*start == ' ' || *start == '\t'))
            ++start;
        if (starts_with_no_case(start, "url=")) {
            const char* value = start + 4;
            const char* value_end = end;
            while (value_end > value && (value_end[-1] == ' ' || value_end[-1] == '\t'))
                --value_end;
            const std::size_t length = static_cast<std::size_t>(value_end - value);
            // The first "URL=" line decides: another scheme, such as file:, ends the search
            // instead of moving on to later lines.
            if (!starts_with_no_case(value, "http://") && !starts_with_no_case(value, "https://"))
                return false;
            if (length + 1 > capacity)
                return false;
            // The unsigned cast lets bytes from 0x80 up pass; control bytes are refused, among
            // them a NUL that would cut the link short.
            for (const char* c = value; c < value_end; ++c)
                if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F)
                    return false;
            std::memcpy(link, value, length);
            link[length] = '\0';
            return true;
        }
        line = end + 1;
    }
    return false;
}

// Walks environ because getenv is not on POSIX's list of calls allowed in a signal handler.
const char* search_path() {
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "PATH=", 5) == 0)
            return *entry + 5;
    return "/usr/local/bin:/usr/bin:/bin";
}

bool spawn_xdg_open(const char* target) {
    char program[PATH_MAX];
    static constexpr char k_name[] = "xdg-open";
    for (const char* folder = search_path(); *folder != '\0';) {
        const char* end = std::strchr(folder, ':');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - folder) : std::strlen(folder);
        // Room for folder, slash and name with its NUL: "/usr/bin" needs 8 + 1 + 9 = 18 bytes.
        // Empty and overlong entries are skipped.
        if (length > 0 && length + 1 + sizeof k_name <= sizeof program) {
            std::memcpy(program, folder, length);
            program[length] = '/';
            std::memcpy(program + length + 1, k_name, sizeof k_name);
            if (access(program, X_OK) == 0) {
                char* const arguments[] = {const_cast<char*>(k_name), const_cast<char*>(target), nullptr};
                pid_t child = 0;
                // True means that the process started, not that it managed to open the target.
                return posix_spawn(&child, program, nullptr, nullptr, arguments, environ) == 0;
            }
        }
        if (end == nullptr)
            break;
        folder = end + 1;
    }
    return false;
}

}  // namespace

std::string user_data_folder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return data;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share";
}

BOOL CreateDirectoryW(const wchar_t* path, const void*) {
    if (path == nullptr)
        return 0;
    return mkdir(kernel::utf8_from_wide(path).c_str(), 0777) == 0 ? 1 : 0;
}

intptr_t ShellExecuteW(const void*, const wchar_t* verb, const wchar_t* file, const wchar_t*, const wchar_t*, int) {
    if (file == nullptr || (verb != nullptr && std::wstring(verb) != L"open"))
        return SE_ERR_NOASSOC;
    const std::string path = kernel::utf8_from_wide(file);
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return SE_ERR_FNF;
    return open_with_associated_program(path.c_str()) ? 33 : SE_ERR_NOASSOC;
}

bool open_with_associated_program(const char* path) {
    if (path == nullptr || path[0] == '\0')
        return false;
    char target[PATH_MAX + 2];
    const std::size_t length = std::strlen(path);
    if (ends_with_no_case(path, length, ".url")) {
        if (!read_link(path, target, sizeof target))
            return false;
    } else {
        // "./" keeps a name that starts with "-" from reading as an option.
        const std::size_t prefix = path[0] == '-' ? 2 : 0;
        // "-a.txt" needs 2 + 6 + 1 = 9 bytes and becomes "./-a.txt"; a path that does not fit is
        // refused, not cut.
        if (prefix + length + 1 > sizeof target)
            return false;
        std::memcpy(target, "./", prefix);
        std::memcpy(target + prefix, path, length + 1);
    }
    // Loaded once, so the pointer tested is the one called even if set_opener runs meanwhile.
    const Opener opener = g_opener.load();
    return opener != nullptr ? opener(target) : spawn_xdg_open(target);
}

void set_opener(Opener opener) {
    g_opener.store(opener);
}

}  // namespace platform::shell
