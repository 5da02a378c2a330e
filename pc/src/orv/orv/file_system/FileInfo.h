#pragma once
#include "orv/system_tools/DateTime.h"

#include <cstdint>
#include <string>

namespace orv::file_system {

// What a listing reports of one file.
struct FileInfo {
    FileInfo() : time(system_tools::make_current_date_time()) {}

    system_tools::DateTime time;  // last write time, local
    int32_t size = 0;             // bytes; the low 32 bits for larger files
    std::wstring name;            // the path exactly as it was asked for

    // By name, code unit by code unit: the archive file system sorts its archives with it.
    friend bool operator<(const FileInfo& a, const FileInfo& b) { return a.name < b.name; }
};

}  // namespace orv::file_system
