// The warming of the driver's draw states at the first present: it reaches the
// device, draws nothing, leaves the draw settings as they were, and runs once a device.
#include "graphics_test_support.h"

namespace {

using namespace gfxtest;

class DrawWarmupTest : public GraphicsTest {
protected:
    void SetUp() override { Start(32); }
};

TEST_F(DrawWarmupTest, FirstPresentMeetsTheStatesWithoutDrawingAndOnlyOnce)
{
    const int opaque = MakePicture(8, 8, false, [](int, int) { return 0xFF3C78FFu; });
    MakePicture(24, 8, true, [](int x, int) { return x < 12 ? 0x80FF0000u : 0xFF00FF00u; });
    SetBrightness(200, 150, 100);
    DrawPicture(4, 4, opaque, 1);
    const std::vector<uint32_t> drawn = ReadBack();
    const long long before = DeviceDrawCallCount();
    ASSERT_EQ(PresentFrame(), 0);
    const long long warming = DeviceDrawCallCount() - before;
    EXPECT_GE(warming, 2 * (1 + 2 * 2 * 2)) << "the untextured state and each picture kind's, at both brightnesses";
    EXPECT_EQ(ReadBack(), drawn);
    const DrawSettings& settings = CurrentDrawSettings();
    EXPECT_EQ(settings.brightRed, 200);
    EXPECT_EQ(settings.brightGreen, 150);
    EXPECT_EQ(settings.brightBlue, 100);
    ASSERT_EQ(PresentFrame(), 0);
    EXPECT_EQ(DeviceDrawCallCount() - before, warming);
}

} // namespace
