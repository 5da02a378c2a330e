/*
 * Opens a C file from a wide path through the platform layer's `wide_fopen`.
 */
#include "orv/file_system/FileStreams.h"

#include "platform/kernel/Kernel.h"

namespace orv::file_system {

std::FILE* open_run_time_file(const std::wstring& path, const char* mode) {
    return platform::kernel::wide_fopen(path, mode);
}

}  // namespace orv::file_system
