#pragma once
#include <cstdint>

namespace orv::system_tools {

// Paces the main loop on the performance counter: each wait lasts until at least `limit` seconds
// have passed since the previous one ended, and yields that time in whole milliseconds as the
// frame's time step. Belongs to the main thread.
class FrameLimiter {
public:
    // The one limiter of the window's frames, created on first use.
    static FrameLimiter& instance();

    FrameLimiter();

    // The first wait, and the first after a restart, only starts the measurement and returns 0.
    // Otherwise returns the seconds since the previous wait ended (a whole number of milliseconds,
    // at least `limit`). Time spent between two waits counts towards the next one.
    float wait(float limit);
    // The next wait returns 0 at once; called after a change of screens, so that the time spent
    // building them never reaches the game as one long step.
    void restart() { m_started = false; }

private:
    bool m_started = false;
    int64_t m_frequency = 0;  // counter ticks per second, read once
    int64_t m_last = 0;       // the counter when the previous wait ended
};

}  // namespace orv::system_tools
