#include "orv/system_tools/SimpleTimer.h"

#include "platform/kernel/Kernel.h"

namespace orv::system_tools {

namespace {

int64_t counter_now() {
    int64_t now = 0;
    platform::kernel::QueryPerformanceCounter(&now);
    return now;
}

}  // namespace

SimpleTimer::SimpleTimer() {
    platform::kernel::QueryPerformanceFrequency(&m_frequency);
    m_last_counter = counter_now();
}

uint32_t SimpleTimer::update() {
    const int64_t now = counter_now();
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
    m_last_counter = counter_now();
}

}  // namespace orv::system_tools
