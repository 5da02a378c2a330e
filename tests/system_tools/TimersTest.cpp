/*
 * Checks the kernel clock functions, the frame limiter and the microsecond timer against a fake
 * counter, so elapsed time is what a test advances and not what the machine takes. The fake is in
 * force while it is in scope, and the limiter or timer is built after it so that its timing starts
 * on the fake. Counts of reads and sleeps then show how a wait was spent.
 */
#include "orv/system_tools/FrameLimiter.h"
#include "orv/system_tools/SimpleTimer.h"

#include "platform/kernel/Kernel.h"
#include "support/FakeCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using orv::system_tools::FrameLimiter;
using orv::system_tools::SimpleTimer;
using orv::test::FakeCounter;

// About 14.29 ms. The shortest whole number of milliseconds above it is 15, hence the 0.015 steps
// below.
constexpr float k_frame_limit = 1.0f / 70.0f;

TEST(KernelCounterTest, TickCountAndCounterFollowTheInstalledCounter) {
    int64_t frequency = 0;
    ASSERT_TRUE(platform::kernel::QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency, 10'000'000);
    {
        // With 0, reading does not move the fake's time, so now() still equals the ticks just
        // read.
        FakeCounter counter(0);
        counter.advance_ms(1234.5);
        int64_t ticks = 0;
        ASSERT_TRUE(platform::kernel::QueryPerformanceCounter(&ticks));
        EXPECT_EQ(ticks, counter.now());
        EXPECT_EQ(platform::kernel::GetTickCount(), static_cast<uint32_t>(counter.now() / 10'000));
        platform::kernel::Sleep(7);
        EXPECT_EQ(counter.sleeps(), std::vector<uint32_t>{7});
    }
    // Back on the steady clock, which never runs backwards.
    int64_t first = 0;
    int64_t second = 0;
    platform::kernel::QueryPerformanceCounter(&first);
    platform::kernel::QueryPerformanceCounter(&second);
    // Two quick reads may give the same value, so equality has to pass.
    EXPECT_LE(first, second);
}

TEST(FrameLimiterTest, FirstWaitAndFirstAfterRestartReturnZeroWithoutWaiting) {
    FakeCounter counter;
    FrameLimiter limiter;
    EXPECT_EQ(limiter.wait(k_frame_limit), 0.0f);
    counter.advance_ms(40);
    EXPECT_FLOAT_EQ(limiter.wait(k_frame_limit), 0.040f);

    counter.advance_ms(500);  // building screens
    limiter.restart();
    const int reads = counter.reads();
    EXPECT_EQ(limiter.wait(k_frame_limit), 0.0f);
    // A single read means the limiter neither spun nor looked at the clock twice.
    EXPECT_EQ(counter.reads(), reads + 1);
    EXPECT_TRUE(counter.sleeps().empty());
    // The measurement restarted: the 500 ms never reach the next step.
    counter.advance_ms(20);
    EXPECT_FLOAT_EQ(limiter.wait(k_frame_limit), 0.020f);
}

TEST(FrameLimiterTest, StepIsTheElapsedWholeMillisecondsAndAtLeastFifteen) {
    struct Case {
        double work_ms;  // spent between two waits
        float step;
        bool waits;
    };
    // Fractions are dropped before the comparison with the limit: 14.9 ms counts as 14 and waits,
    // 16.7 ms counts as 16 and passes at once.
    const Case cases[] = {
        {0.0, 0.015f, true},  {14.0, 0.015f, true}, {14.9, 0.015f, true},
        {15.0, 0.015f, false}, {16.7, 0.016f, false}, {40.0, 0.040f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work_ms);
        FakeCounter counter;
        FrameLimiter limiter;
        // Only sets the starting point; without it the measured wait would be the first one and
        // return 0.
        limiter.wait(k_frame_limit);
        const int64_t start = counter.now();
        counter.advance_ms(c.work_ms);
        const int reads = counter.reads();

        EXPECT_FLOAT_EQ(limiter.wait(k_frame_limit), c.step);
        if (!c.waits) {
            EXPECT_EQ(counter.reads(), reads + 1);
            EXPECT_TRUE(counter.sleeps().empty());
        } else {
            // It ends on the first counter value past 15 ms, sleeping through at most all but the
            // last millisecond of it.
            EXPECT_GE(counter.now() - start, 15 * FakeCounter::k_ticks_per_ms);
            // 100 ticks are 0.01 ms, which leaves room for the time the fake adds with each read.
            EXPECT_LT(counter.now() - start, 15 * FakeCounter::k_ticks_per_ms + 100);
            const auto slept = std::accumulate(counter.sleeps().begin(), counter.sleeps().end(), 0u);
            // With no work up to 14 ms may be slept; after 14.9 ms the bound is 0, so the rest is
            // spun.
            EXPECT_LE(static_cast<double>(slept), std::max(0.0, 14.0 - c.work_ms));
        }
    }
}

TEST(FrameLimiterTest, NextStepCountsFromWhereTheWaitEnded) {
    FakeCounter counter;
    FrameLimiter limiter;
    limiter.wait(k_frame_limit);
    counter.advance_ms(3);
    EXPECT_FLOAT_EQ(limiter.wait(k_frame_limit), 0.015f);
    counter.advance_ms(20);
    // Counted from the call made at 3 ms, this step would be about 32 ms instead of 20.
    EXPECT_FLOAT_EQ(limiter.wait(k_frame_limit), 0.020f);
}

TEST(FrameLimiterTest, AnIdleFrameSleepsInsteadOfSpinningThroughout) {
    FakeCounter counter(1);  // spinning through all 15 ms would take 150000 reads
    FrameLimiter limiter;
    limiter.wait(k_frame_limit);
    EXPECT_FLOAT_EQ(limiter.wait(k_frame_limit), 0.015f);
    EXPECT_FALSE(counter.sleeps().empty());
    EXPECT_LT(counter.reads(), 30'000);  // at most the last two milliseconds spin
}

TEST(SimpleTimerTest, UpdateAddsMicrosecondsSinceTheLastUpdateOrRestart) {
    FakeCounter counter(0);
    SimpleTimer timer;
    counter.advance_ms(2.5);
    EXPECT_EQ(timer.update(), 2500u);
    EXPECT_EQ(timer.total() - timer.previous_total(), 2500u);

    counter.advance_ms(1.0);
    EXPECT_EQ(timer.update(), 3500u);
    EXPECT_EQ(timer.previous_total(), 2500u);

    // Time before a restart is not counted; the totals stay.
    counter.advance_ms(100);
    timer.restart();
    EXPECT_EQ(timer.total(), 3500u);
    counter.advance_ms(0.25);
    // 3500 + 250: the 100 ms before the restart would have made it 103750.
    EXPECT_EQ(timer.update(), 3750u);
    EXPECT_EQ(timer.total() - timer.previous_total(), 250u);
}

}  // namespace
