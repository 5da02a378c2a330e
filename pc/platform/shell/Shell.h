#pragma once
#include <cstdint>
#include <string>

// The shell functions the program calls: the per-user data folder, folder creation, and opening a
// file with the program the desktop associates with it (xdg-open).
namespace platform::shell {

using BOOL = int32_t;
using DWORD = uint32_t;

constexpr int SW_SHOWNORMAL = 1;
constexpr intptr_t SE_ERR_FNF = 2;
constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr intptr_t SE_ERR_NOASSOC = 31;

// The user's application-data folder: $XDG_DATA_HOME when it is an absolute path, otherwise
// $HOME/.local/share. No trailing "/".
std::string user_data_folder();

// Creates one folder level; false when it cannot be made, also when it exists already.
BOOL CreateDirectoryW(const wchar_t* path, const void* security_attributes);

// Opens `file` (verb "open" or null) with its associated program; the owner, parameters, folder
// and show mode are not used. More than 32 on success, otherwise one of the SE_ERR codes.
intptr_t ShellExecuteW(const void* owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                       const wchar_t* directory, int show);

// The core of ShellExecuteW on a UTF-8 path, safe to call from a signal handler (no allocation,
// no locks). A ".url" file is opened as the link on its "URL=" line, and only an http or https
// link; any other file is opened itself. The opener runs without a shell and never sees its
// argument as an option. False when nothing was started.
bool open_with_associated_program(const char* path);

// Replaces what starts the associated program (xdg-open through posix_spawn) for tests; it gets
// the file or link to open and must itself be safe in a signal handler. Null restores xdg-open.
using Opener = bool (*)(const char* target);
void set_opener(Opener opener);

}  // namespace platform::shell
