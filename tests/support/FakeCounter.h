#pragma once
#include "platform/kernel/Kernel.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace orv::test {

// A performance counter the test drives: it stands still except for `step` ticks per read (so a
// busy wait on it ends) and for what the test adds or the code sleeps. Installed for its lifetime.
// Any thread may read it (a loader thread seeds `rand` from it); sleeps are noted on one thread.
class FakeCounter final : public platform::kernel::Counter {
public:
    static constexpr int64_t k_ticks_per_ms = platform::kernel::k_counter_frequency / 1000;

    explicit FakeCounter(int64_t step = 10) : m_step(step) { platform::kernel::set_counter(this); }
    ~FakeCounter() override { platform::kernel::set_counter(nullptr); }
    FakeCounter(const FakeCounter&) = delete;
    FakeCounter& operator=(const FakeCounter&) = delete;

    int64_t ticks() override {
        ++m_reads;
        return m_now += m_step;
    }
    void sleep(uint32_t milliseconds) override {
        m_sleeps.push_back(milliseconds);
        m_now += milliseconds * k_ticks_per_ms;
    }

    void advance_ms(double milliseconds) { m_now += static_cast<int64_t>(milliseconds * k_ticks_per_ms); }
    int64_t now() const { return m_now; }
    int reads() const { return m_reads; }
    const std::vector<uint32_t>& sleeps() const { return m_sleeps; }

private:
    std::atomic<int64_t> m_now = 1'000'000'000;  // not 0, so a stale zero never passes for the start
    int64_t m_step;
    std::atomic<int> m_reads = 0;
    std::vector<uint32_t> m_sleeps;
};

}  // namespace orv::test
