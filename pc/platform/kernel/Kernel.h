#pragma once
#include <cstdint>
#include <cstdio>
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

}  // namespace platform::kernel
