#pragma once
#include "orv/system_tools/BaseTimer.h"

#include <cstdint>

namespace orv::system_tools {

// Elapsed time in microseconds on the performance counter. A caller's time step is
// total() - previous_total() after an update. Belongs to the one thread that updates it.
class SimpleTimer : public BaseTimer {
public:
    SimpleTimer();

    uint32_t update() override;
    void restart() override;

    uint64_t total() const { return m_total; }
    uint64_t previous_total() const { return m_previous_total; }

private:
    uint64_t m_previous_total = 0;  // microseconds
    uint64_t m_total = 0;           // microseconds
    int64_t m_frequency = 0;        // counter ticks per second
    int64_t m_last_counter = 0;     // at construction, or at the last update or restart
};

}  // namespace orv::system_tools
