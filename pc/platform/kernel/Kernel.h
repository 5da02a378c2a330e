#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform::kernel {

// The folder that holds the running program, with a trailing "/" (from /proc/self/exe).
std::string module_folder();

// Wide file names hold UTF-16 code units (one per wchar_t, as the engine's stored texts do); the
// disk takes UTF-8. A lone surrogate becomes U+FFFD rather than failing the whole name.
std::string utf8_from_wide(const std::wstring& text);
// The reverse: each code point becomes one UTF-16 unit or a surrogate pair; a malformed byte
// sequence becomes U+FFFD.
std::wstring wide_from_utf8(const std::string& text);

// A name stored as bytes (a resource name, an archive entry's name) as wide text: decoded when the
// bytes are UTF-8, as the disk's names and the data's are here; otherwise each byte becomes the code
// unit of the same value, so names in any other encoding stay distinct.
std::wstring wide_from_name(const std::string& bytes);

// The C run time's wide file opening: the name is converted to UTF-8 and opened with fopen.
// Null when the file cannot be opened, as fopen reports, and for a folder (errno EISDIR).
std::FILE* wide_fopen(const std::wstring& path, const char* mode);

// A broken-down local date and time; months 1-12 and four-digit years.
struct LocalTime {
    int32_t year = 1970;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
};

// Seconds since 1970-01-01 00:00 UTC in the machine's local time zone.
LocalTime local_time(int64_t seconds_since_1970);
// The current time in seconds since 1970-01-01 00:00 UTC.
int64_t current_time();

using BOOL = int32_t;
using DWORD = uint32_t;

// The performance counter runs at this rate on every machine: ticks of 100 ns.
constexpr int64_t k_counter_frequency = 10'000'000;

// Where the performance counter, the tick count and Sleep take their time from. The default is
// the steady clock; tests install their own so that they drive time and never wait for it.
class Counter {
public:
    virtual ~Counter() = default;
    // Ticks of 1 / k_counter_frequency seconds; never decreases.
    virtual int64_t ticks() = 0;
    virtual void sleep(uint32_t milliseconds) = 0;
};

// Installs `counter` for the whole process (threads included); null restores the steady clock.
// The caller keeps the counter alive until it is replaced.
void set_counter(Counter* counter);

BOOL QueryPerformanceCounter(int64_t* count);
BOOL QueryPerformanceFrequency(int64_t* frequency);
// Milliseconds of the counter, wrapping at 2^32 like the system's uptime count.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// Named mutexes are exclusive flock locks, so that one lock guards one set of saves. The lock is
// "<name>.lock" in the user's application-data folder, the one that holds the per-user folders:
// two logins of one user find each other there whatever their runtime folders. A lock file that
// exists but may not be written (made by a run as another user, on a read-only mount) is locked
// through a read-only descriptor, which flock allows, so every copy still meets on that one file.
// Where no usable lock file can be had there, the lock is "<name>-<hash>.lock" in the runtime
// folder ($XDG_RUNTIME_DIR, when it is an absolute path) instead; the hash is of the name and the
// data folder's canonical path, so every copy that finds the data folder's lock unusable meets
// there too, however the folder was spelled. Like the system's, a named mutex lives as long as a
// handle to it: nothing closes the handle, so the lock holds until the process ends. Locks
// conflict within one process too, which lets tests play both instances.
using HANDLE = void*;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;

// A handle, with the last error ERROR_ALREADY_EXISTS when another holder has the lock and
// ERROR_SUCCESS when this call took it. Null when neither place gives a lock: then there is no
// mutex at all and nothing keeps a second holder out, so the caller decides whether to go on. The
// last error is then that of the last place tried, and last_error_detail() names each place tried
// and why it failed.
HANDLE CreateMutexA(const void* attributes, BOOL initial_owner, const char* name);
// Keeps the lock: it goes with the handle, at process exit.
BOOL ReleaseMutex(HANDLE mutex);
// The error of this thread's last failing kernel call, as above.
DWORD GetLastError();
std::string last_error_detail();

// What tests script: the folder of the named mutexes' lock files in place of the data folder (the
// runtime folder is always the environment's).
struct KernelTestHooks {
    std::optional<std::string> named_object_folder;
};
KernelTestHooks& kernel_test_hooks();

}  // namespace platform::kernel
