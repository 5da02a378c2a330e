#include "platform/kernel/Kernel.h"

#include "platform/shell/Shell.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform::kernel {

namespace {

constexpr char32_t k_replacement = 0xFFFD;

void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void append_utf16(std::wstring& out, char32_t code) {
    if (code >= 0x10000) {
        code -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (code >> 10));
        out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    } else {
        out += static_cast<wchar_t>(code);
    }
}

bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

class SteadyCounter final : public Counter {
public:
    int64_t ticks() override {
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, k_counter_frequency>>;
        return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void sleep(uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SteadyCounter g_steady_counter;
std::atomic<Counter*> g_counter{&g_steady_counter};

thread_local DWORD t_last_error = ERROR_SUCCESS;
thread_local std::string t_last_error_detail;

void set_last_error(DWORD error, std::string detail = {}) {
    t_last_error = error;
    t_last_error_detail = std::move(detail);
}

DWORD error_from_errno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    default:
        return ERROR_GEN_FAILURE;
    }
}

std::string named_object_folder() {
    if (const auto& folder = kernel_test_hooks().named_object_folder)
        return *folder;
    // Beside the saves the lock guards, not in $XDG_RUNTIME_DIR: two logins of one user, or a
    // changed runtime folder, must still find each other's lock. It may not exist yet on a fresh
    // account.
    const std::string data = platform::shell::user_data_folder();
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
    return data;
}

// The runtime folder, when the environment names one as the base directory specification asks
// (an absolute path); it is the user's own, so a lock file there is no one else's to take.
std::optional<std::string> runtime_folder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (folder == nullptr || folder[0] != '/')
        return std::nullopt;
    return std::string(folder);
}

// The runtime folder's lock file name for the mutex `name` guarding `data_folder`. Every spelling
// of the folder (a link to it, "..", a trailing "/") gives the same name, and the path itself never
// reaches the file name: only its hash does, with the mutex name kept to harmless characters.
std::string fallback_lock_name(const std::string& name, const std::string& data_folder) {
    std::error_code error;
    std::string folder = std::filesystem::weakly_canonical(data_folder, error).string();
    if (error)
        folder = std::filesystem::path(data_folder).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();

    // 64-bit FNV-1a: the same value in every build and process, unlike std::hash.
    uint64_t hash = 0xcbf29ce484222325u;
    const std::string key = name + '\0' + folder;
    for (const char byte : key) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3u;
    }
    std::string file;
    for (const char c : name)
        file += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.') ? c : '_';
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return file + "-" + digits + ".lock";
}

// One try at a lock file: its descriptor, locked by this call or held by another, or -1 with why not.
struct LockAttempt {
    int descriptor = -1;
    bool held_elsewhere = false;
    DWORD error = ERROR_SUCCESS;
    std::string reason;
};

LockAttempt fail(DWORD error, std::string reason) {
    LockAttempt attempt;
    attempt.error = error;
    attempt.reason = std::move(reason);
    return attempt;
}

LockAttempt lock_file(const std::string& path) {
    // Never through a link, never inherited by a started program; O_NONBLOCK keeps a FIFO in the
    // lock file's place from stalling the read-only open.
    constexpr int k_flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int descriptor = open(path.c_str(), O_RDWR | O_CREAT | k_flags, 0600);
    if (descriptor < 0) {
        const int write_error = errno;
        descriptor = open(path.c_str(), O_RDONLY | k_flags);
        if (descriptor < 0) {
            // A file that is not there says nothing; why it could not be made does.
            const int error = errno == ENOENT ? write_error : errno;
            return fail(error_from_errno(error), std::strerror(error));
        }
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return fail(ERROR_ACCESS_DENIED, "not a regular file");
    }
    LockAttempt attempt;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK) {
            close(descriptor);
            return fail(error_from_errno(error), std::strerror(error));
        }
        attempt.held_elsewhere = true;
    }
    attempt.descriptor = descriptor;
    return attempt;
}

// A handle holds the lock file's descriptor plus one, so that descriptor 0 is not null.
HANDLE handle_of(int descriptor) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(descriptor) + 1);
}

}  // namespace

void set_counter(Counter* counter) {
    g_counter.store(counter != nullptr ? counter : &g_steady_counter);
}

BOOL QueryPerformanceCounter(int64_t* count) {
    if (count == nullptr)
        return 0;
    *count = g_counter.load()->ticks();
    return 1;
}

BOOL QueryPerformanceFrequency(int64_t* frequency) {
    if (frequency == nullptr)
        return 0;
    *frequency = k_counter_frequency;
    return 1;
}

DWORD GetTickCount() {
    return static_cast<DWORD>(g_counter.load()->ticks() / (k_counter_frequency / 1000));
}

void Sleep(DWORD milliseconds) {
    g_counter.load()->sleep(milliseconds);
}

HANDLE CreateMutexA(const void*, BOOL, const char* name) {
    const std::string object = name != nullptr ? name : "";
    const std::string data_folder = named_object_folder();
    std::string path = data_folder + "/" + object + ".lock";
    LockAttempt attempt = lock_file(path);
    if (attempt.descriptor < 0) {
        const std::string failures = path + ": " + attempt.reason;
        const std::optional<std::string> runtime = runtime_folder();
        if (!runtime) {
            set_last_error(attempt.error,
                           failures + "; no runtime folder to lock in instead (XDG_RUNTIME_DIR is not an absolute path)");
            return nullptr;
        }
        path = *runtime + "/" + fallback_lock_name(object, data_folder);
        attempt = lock_file(path);
        if (attempt.descriptor < 0) {
            set_last_error(attempt.error, failures + "; " + path + ": " + attempt.reason);
            return nullptr;
        }
    }
    if (attempt.held_elsewhere)
        set_last_error(ERROR_ALREADY_EXISTS, path + " is held by another instance");
    else
        set_last_error(ERROR_SUCCESS);
    return handle_of(attempt.descriptor);
}

BOOL ReleaseMutex(HANDLE mutex) {
    return mutex != nullptr ? 1 : 0;
}

DWORD GetLastError() {
    return t_last_error;
}

std::string last_error_detail() {
    return t_last_error_detail;
}

KernelTestHooks& kernel_test_hooks() {
    static KernelTestHooks hooks;
    return hooks;
}

std::string module_folder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return "./";
    std::string path(buffer, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

std::string utf8_from_wide(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = static_cast<char32_t>(text[i]) & 0xFFFF;
        if (is_high_surrogate(unit) && i + 1 < text.size() &&
            is_low_surrogate(static_cast<char32_t>(text[i + 1]) & 0xFFFF)) {
            const char32_t low = static_cast<char32_t>(text[++i]) & 0xFFFF;
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            append_utf8(out, k_replacement);
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

std::wstring wide_from_utf8(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead >> 5) == 0x6) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead >> 4) == 0xE) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead >> 3) == 0x1E) {
            length = 4;
            code = lead & 0x07;
        }
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t k_smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (code < k_smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid) {
            append_utf16(out, k_replacement);
            ++i;
            continue;
        }
        append_utf16(out, code);
        i += length;
    }
    return out;
}

std::wstring wide_from_name(const std::string& bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii) {
        std::wstring decoded = wide_from_utf8(bytes);
        if (utf8_from_wide(decoded) == bytes)  // only a malformed sequence changes on the way back
            return decoded;
    }
    std::wstring wide;
    wide.reserve(bytes.size());
    for (const char byte : bytes)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return wide;
}

std::FILE* wide_fopen(const std::wstring& path, const char* mode) {
    std::FILE* file = std::fopen(utf8_from_wide(path).c_str(), mode);
    // POSIX opens a folder for reading, but callers take an open file for a regular one: a folder
    // reads nothing and reports an end position of up to 2^63 - 1, which a loader would then try
    // to allocate. So a folder is refused like any file that cannot be opened.
    struct stat status {};
    if (file && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

LocalTime local_time(int64_t seconds_since_1970) {
    const std::time_t time = static_cast<std::time_t>(seconds_since_1970);
    std::tm parts{};
    LocalTime result;
    if (!localtime_r(&time, &parts))
        return result;
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    return result;
}

int64_t current_time() {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace platform::kernel
