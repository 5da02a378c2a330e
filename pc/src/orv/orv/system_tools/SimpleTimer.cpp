#include "orv/system_tools/SimpleTimer.h"

#include "orv/system_tools/PerformanceCounter.h"

namespace orv::system_tools {

SimpleTimer::SimpleTimer() : m_frequency(performance_frequency()), m_last_counter(performance_counter()) {}

uint32_t SimpleTimer::update() {
    const int64_t now = performance_counter();
    const uint64_t microseconds = static_cast<uint64_t>((now - m_last_counter) * 1'000'000 / m_frequency);
    const uint64_t sum = m_total + microseconds;
    // A total that would wrap keeps the old totals, so the caller's step never turns huge.
    if (sum >= m_total) {
        m_previous_total = m_total;
        m_total = sum;
    }
    m_last_counter = now;
    return static_cast<uint32_t>(sum);
}

void SimpleTimer::restart() {
    m_last_counter = performance_counter();
}

}  // namespace orv::system_tools
