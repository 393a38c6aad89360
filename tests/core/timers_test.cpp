/*
 * Checks TestTimerAccuracy with fake clocks passed in: a millisecond clock and a high-resolution
 * counter. The expected log lines show that it counts how often each clock changes over its
 * sample, logs both counts, and picks the one that changed more, which PerfCounterUsed then
 * reports. The fixture points the log at a temporary folder and captures its lines.
 */
#include <korvex/core.h>
#include "core/log.h"
#include "core/timers.h"

#include "log_capture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

uint32_t fakeMilliseconds = 0;
uint32_t AdvancingMilliseconds() { return fakeMilliseconds++; }
uint64_t FrozenCounter() { return 12345; }
uint64_t fakeCounter = 0;
uint64_t AdvancingCounter() { return fakeCounter++; }
// Follows the counter in steps of 1000, so over the 60 counter reads it never changes.
uint32_t SlowMilliseconds() { return uint32_t(fakeCounter / 1000); }

class TimerAccuracyTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(folder.path().string());
        SetLogFileEnabled(1);
        LogOpen();
    }
    TemporaryFolder folder;
    LogCapture log;
};

TEST_F(TimerAccuracyTest, AFrozenCounterLosesToTheMillisecondClock)
{
    TestTimerAccuracy({AdvancingMilliseconds, FrozenCounter});
    EXPECT_EQ(PerfCounterUsed(), 0);
    EXPECT_THAT(log.lines(), testing::ElementsAre("タイマーの精度を検査します",
                                                  "精度結果 更新回数 マルチメディアタイマー：60  パフォーマンスカウンター：0",
                                                  " Multi Media Timer を使用します Timer 精度 : 1.00 ms "));
}

TEST_F(TimerAccuracyTest, AFinerCounterIsChosen)
{
    TestTimerAccuracy({SlowMilliseconds, AdvancingCounter});
    EXPECT_EQ(PerfCounterUsed(), 1);
    EXPECT_THAT(log.lines(), testing::ElementsAre("タイマーの精度を検査します",
                                                  "精度結果 更新回数 マルチメディアタイマー：0  パフォーマンスカウンター：60",
                                                  " パフォーマンスカウンターを使用します タイマー精度 : 1000000.000000 KHz "));
    const uint64_t first = GetMicroseconds(0);
    EXPECT_GE(GetMicroseconds(0), first);
}

} // namespace
