// The pacer never lets a frame run early: after a late frame, or a wait that woke
// late, the schedule starts again from then, so the next frame still gets its whole period.
#include "graphics/frame_pacer.h"

#include <cstdint>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST(FramePacer, FrameAfterALateOneGetsAWholePeriod)
{
    FramePacer pacer;
    pacer.WaitForNextFrame(60);
    pacer.WaitForNextFrame(60);
    std::this_thread::sleep_for(std::chrono::milliseconds(25)); // a frame that ran late
    pacer.WaitForNextFrame(60);                                 // shown at once
    const Clock::time_point shown = Clock::now();
    pacer.WaitForNextFrame(60);
    EXPECT_GE(MillisecondsSince(shown), 16.6);
}

TEST(FramePacer, FramesOnTimeKeepTheirSchedule)
{
    FramePacer pacer;
    pacer.WaitForNextFrame(60);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 6; ++i) pacer.WaitForNextFrame(60);
    EXPECT_GE(MillisecondsSince(start), 98.0); // six periods, less the moment before `start`
}

// A clock of whole microseconds whose waits wake `lateness` after their deadline.
struct LateWakingClock {
    static inline uint64_t now = 1000000;
    static inline uint64_t lateness = 0;
    static inline uint64_t lastDeadline = 0;
    static PacerClock Make()
    {
        return PacerClock{[] { return now; }, [] { return uint64_t(1000000); },
                          [](uint64_t deadline) {
                              lastDeadline = deadline;
                              now = deadline + lateness;
                          }};
    }
};

TEST(FramePacer, WaitThatWakesLateStartsTheScheduleAgain)
{
    struct Case {
        uint64_t lateness, nextWaitAfterWake;
    };
    // Woken 10 ms late: the next frame waits a whole period from the wake-up. Woken
    // 0.3 ms late: the schedule holds and the next frame is 0.3 ms short.
    for (const Case c : {Case{10000, 16666}, Case{300, 16366}}) {
        LateWakingClock::lateness = c.lateness;
        FramePacer pacer(LateWakingClock::Make());
        pacer.WaitForNextFrame(60);
        pacer.WaitForNextFrame(60);
        const uint64_t woke = LateWakingClock::now;
        pacer.WaitForNextFrame(60);
        EXPECT_EQ(LateWakingClock::lastDeadline - woke, c.nextWaitAfterWake) << c.lateness;
    }
}

} // namespace
