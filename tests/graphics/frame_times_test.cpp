// Frame times: the last frame's length and the frames per second over the last second,
// from presents at moments a test chooses, then from real presents of the engine.
#include "graphics/frame_times.h"
#include "graphics_test_support.h"

#include <initializer_list>
#include <numeric>
#include <string>
#include <vector>

namespace {

FrameTimes PresentsAt(std::initializer_list<uint64_t> counters, uint64_t frequency)
{
    FrameTimes times;
    for (const uint64_t counter : counters) times.RecordPresent(counter, frequency);
    return times;
}

TEST(FrameTimesTest, LastFrameAndRateFromThePresents)
{
    struct Case {
        const char* name;
        FrameTimes times;
        int micros;
        double perSecond;
    } cases[] = {
        {"none yet", PresentsAt({}, 1000000), 0, 0.0},
        {"one present", PresentsAt({5000}, 1000000), 0, 0.0},
        {"60 a second", PresentsAt({0, 16667, 33333, 50000}, 1000000), 16667, 60.0},
        {"a 10 MHz counter", PresentsAt({0, 166667}, 10000000), 16666, 59.99988000024},
        {"a frame of two seconds", PresentsAt({0, 2000000}, 1000000), 2000000, 0.5},
        {"two presents at once", PresentsAt({7, 7}, 1000000), 0, 0.0},
        {"a frame of ten days", PresentsAt({0, 864000000000}, 1000000), 2147483647, 1.0 / 864000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.times.LastFrameMicroseconds(), c.micros) << c.name;
        EXPECT_DOUBLE_EQ(c.times.FramesPerSecond(), c.perSecond) << c.name;
    }
}

TEST(FrameTimesTest, RateCountsOnlyTheFramesOfTheLastSecond)
{
    FrameTimes times;
    // Two seconds at 10 frames a second, then one at 20.
    for (uint64_t at = 0; at <= 2000000; at += 100000) times.RecordPresent(at, 1000000);
    EXPECT_DOUBLE_EQ(times.FramesPerSecond(), 10.0);
    for (uint64_t at = 2050000; at <= 3000000; at += 50000) times.RecordPresent(at, 1000000);
    EXPECT_DOUBLE_EQ(times.FramesPerSecond(), 20.0);
    EXPECT_EQ(times.LastFrameMicroseconds(), 50000);
}

TEST(FrameTimesTest, ThousandsOfFramesASecondKeepTheirRate)
{
    FrameTimes times;
    for (uint64_t at = 0; at < 2000 * 100; at += 100) times.RecordPresent(at, 1000000);
    EXPECT_DOUBLE_EQ(times.FramesPerSecond(), 10000.0);
    EXPECT_EQ(times.LastFrameMicroseconds(), 100);
}

class FrameTimingTest : public gfxtest::GraphicsTest {};

TEST_F(FrameTimingTest, PresentsGiveFrameTimesThatAgreeWithTheRate)
{
    ClearLastErrorText();
    EXPECT_EQ(GetFrameMicroseconds(), -1);
    EXPECT_STREQ(GetLastErrorText(), "GetFrameMicroseconds: the engine has not started");
    EXPECT_EQ(GetFramesPerSecond(), -1.0);
    EXPECT_STREQ(GetLastErrorText(), "GetFramesPerSecond: the engine has not started");

    Start(32);
    SetWaitVSync(0);
    ASSERT_EQ(PresentFrame(), 0);
    EXPECT_EQ(GetFrameMicroseconds(), 0); // one present is no frame yet
    EXPECT_EQ(GetFramesPerSecond(), 0.0);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(PresentFrame(), 0);
        frames.push_back(GetFrameMicroseconds());
        EXPECT_GT(frames.back(), 0);
    }
    const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
    ASSERT_LT(total, 900000.0); // all four within the last second, however slow the machine
    // Four frames over their whole length; each length is rounded down to a microsecond.
    const double perSecond = GetFramesPerSecond();
    EXPECT_LE(perSecond, 4e6 / total);
    EXPECT_GE(perSecond, 4e6 / (total + 4.0));
}

} // namespace
