#include "orv/system_tools/FrameLimiter.h"

#include "orv/system_tools/PerformanceCounter.h"

#include "platform/kernel/Kernel.h"

#include <cmath>

namespace orv::system_tools {

FrameLimiter& FrameLimiter::instance() {
    static FrameLimiter limiter;
    return limiter;
}

FrameLimiter::FrameLimiter() : m_frequency(performance_frequency()) {}

float FrameLimiter::wait(float limit) {
    int64_t now = performance_counter();
    if (!m_started) {
        m_last = now;
        m_started = true;
        return 0.0f;
    }
    // The wait ends on the first whole millisecond that reaches the limit.
    const int64_t target_ticks =
        static_cast<int64_t>(std::ceil(static_cast<double>(limit) * 1000.0)) * m_frequency / 1000;
    for (;;) {
        const int64_t milliseconds = (now - m_last) * 1000 / m_frequency;
        if (static_cast<float>(milliseconds) / 1000.0f >= limit) {
            m_last = now;
            return static_cast<float>(milliseconds) / 1000.0f;
        }
        // Sleep through all but the last millisecond or two, so a frame does not burn a core;
        // spinning through the rest ends the wait on the same millisecond as spinning
        // throughout, even when the system wakes the thread up to a millisecond late.
        const int64_t sleep_ms = (target_ticks - (now - m_last)) * 1000 / m_frequency - 1;
        if (sleep_ms > 0)
            platform::kernel::Sleep(static_cast<platform::kernel::DWORD>(sleep_ms));
        now = performance_counter();
    }
}

}  // namespace orv::system_tools
