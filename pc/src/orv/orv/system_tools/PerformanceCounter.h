#pragma once
#include "platform/kernel/Kernel.h"

#include <cstdint>

namespace orv::system_tools {

// The performance counter now, and its ticks per second.
inline int64_t performance_counter() {
    int64_t now = 0;
    platform::kernel::QueryPerformanceCounter(&now);
    return now;
}

inline int64_t performance_frequency() {
    int64_t frequency = 0;
    platform::kernel::QueryPerformanceFrequency(&frequency);
    return frequency;
}

}  // namespace orv::system_tools
