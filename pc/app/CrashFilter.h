#pragma once
#include "platform/crash_dump/CrashDump.h"

#include <string>

namespace orv::app {

// The top-level filter of every crash: writes "minidump.dmp" into the current folder, then opens
// "homepage.url" from the program's folder when that file exists. Leaves the crash to the default
// handling afterwards. Runs inside a signal handler: async-signal-safe calls only.
platform::crash_dump::LONG crash_exception_filter(platform::crash_dump::EXCEPTION_POINTERS* pointers);

// Writes "minidump.dmp" into the current folder, replacing an older one; `pointers` may be null.
// False when the file cannot be created or written.
bool write_crash_dump(platform::crash_dump::EXCEPTION_POINTERS* pointers);

// The program's folder (with a trailing "/") whose "homepage.url" a crash opens. Kept in a fixed
// buffer, as the filter may not allocate; a folder too long for it opens nothing.
void set_crash_program_folder(const std::string& folder);

}  // namespace orv::app
