// The pacer never lets a frame run early: after a late frame the schedule starts
// again from then, so the next frame still gets its whole period.
#include "graphics/frame_pacer.h"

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

} // namespace
