#pragma once
#include <cstdint>

namespace orv::system_tools {

// A restartable measure of elapsed time.
class BaseTimer {
public:
    virtual ~BaseTimer() = default;
    // Takes the time since the previous update (or restart) into the timer; returns the low 32 bits
    // of the timer's running total.
    virtual uint32_t update() = 0;
    // Starts measuring afresh from now; what the timer has counted so far stays.
    virtual void restart() = 0;
};

}  // namespace orv::system_tools
