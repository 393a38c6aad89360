// DrawPictureRegionQuad: a frame of a sprite sheet onto four corners reproduces its
// texels at both colour depths, frames of one sheet join one device draw, and a part
// outside the picture or an unknown handle is refused with its reason.
#include "graphics_test_support.h"

namespace {

using namespace gfxtest;

// Gives each texel a value from its position; both suites here draw from a 32 x 8 sheet of it.
uint32_t SheetPixel(int x, int y) { return Exact555(uint32_t(x * 37 + y * 11 + 3)); }

// Runs once per screen depth, 32 and 16 bits, started in SetUp.
class DrawRegionQuadTest : public GraphicsTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { Start(GetParam()); }
};

TEST_P(DrawRegionQuadTest, AFrameOnItsOwnRectangleReproducesItsTexels)
{
    const int sheet = MakePicture(32, 8, false, SheetPixel);
    // The corners run clockwise from the top-left, half a pixel before (100, 50) and 8 pixels
    // apart, and take the 8 x 8 part at source (16, 0).
    ASSERT_EQ(DrawPictureRegionQuad(99.5f, 49.5f, 107.5f, 49.5f, 107.5f, 57.5f, 99.5f, 57.5f, 16, 0, 8, 8, sheet,
                                    kOpaque),
              0);
    // Mirrored: the part's left edge on the right.
    ASSERT_EQ(DrawPictureRegionQuad(207.5f, 49.5f, 199.5f, 49.5f, 199.5f, 57.5f, 207.5f, 57.5f, 8, 0, 8, 8, sheet,
                                    kOpaque),
              0);
    const std::vector<uint32_t> pixels = ReadBack();
    int wrong = 0, lit = 0;
    // Scans a border around both frames, so any pixel drawn outside them counts as wrong.
    for (int y = 40; y < 66; ++y)
        for (int x = 90; x < 216; ++x) {
            uint32_t want = 0;
            if (y >= 50 && y < 58 && x >= 100 && x < 108) want = Stored(SheetPixel(16 + x - 100, y - 50));
            // Screen x 200 takes source x 8 + 7 = 15, and x 207 takes source x 8.
            if (y >= 50 && y < 58 && x >= 200 && x < 208) want = Stored(SheetPixel(8 + 207 - x, y - 50));
            wrong += pixels[size_t(y * 640 + x)] != want;
            lit += want != 0;
        }
    // 128 is two 8 x 8 frames: every expected texel is non-zero, so an empty read-back cannot
    // pass.
    EXPECT_EQ(lit, 128);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawRegionQuadTest, testing::Values(32, 16),
                         [](const testing::TestParamInfo<int>& info) { return "Bits" + std::to_string(info.param); });

class RegionQuadBatchTest : public GraphicsTest {};

TEST_F(RegionQuadBatchTest, FramesOfOneSheetAreOneDeviceDraw)
{
    Start(32);
    const int sheet = MakePicture(32, 8, false, SheetPixel);
    FlushDrawBatch();
    const long long before = DeviceDrawCallCount();
    for (int i = 0; i < 40; ++i) {
        const float x = float(i * 12), y = 100.0f + float(i % 3);
        // The corners are slanted rather than a rectangle, and the part steps through the sheet's
        // four 8-wide frames.
        ASSERT_EQ(DrawPictureRegionQuad(x, y, x + 10, y + 2, x + 9, y + 11, x - 1, y + 9, i % 4 * 8, 0, 8, 8, sheet,
                                        kTransparent),
                  0);
    }
    FlushDrawBatch();
    // Forty quads of one sheet reach the device as one draw.
    EXPECT_EQ(DeviceDrawCallCount() - before, 1);
}

TEST_F(RegionQuadBatchTest, RefusedPartsSayWhy)
{
    // Before Start the call is refused, and its text says so.
    EXPECT_EQ(DrawPictureRegionQuad(0, 0, 8, 0, 8, 8, 0, 8, 0, 0, 8, 8, 1, kOpaque), -1);
    EXPECT_STREQ(GetLastErrorText(), "DrawPictureRegionQuad: the engine has not started");
    Start(32);
    const int sheet = MakePicture(32, 8, false, SheetPixel);
    struct Refused {
        int srcX, srcY, width, height, handle;
        const char* text;
    };
    // A null text means the expected message is built from the handle. The others fail because 28
    // + 8 passes the width of 32, because y is negative, or because the width is 0.
    const Refused cases[] = {
        {0, 0, 8, 8, sheet + 100, nullptr},
        {28, 0, 8, 8, sheet, "DrawPictureRegionQuad: part 28, 0 of 8 x 8 does not lie inside the 32 x 8 picture"},
        {0, -1, 8, 8, sheet, "DrawPictureRegionQuad: part 0, -1 of 8 x 8 does not lie inside the 32 x 8 picture"},
        {0, 0, 0, 8, sheet, "DrawPictureRegionQuad: part 0, 0 of 0 x 8 does not lie inside the 32 x 8 picture"},
    };
    for (const Refused& c : cases) {
        EXPECT_EQ(DrawPictureRegionQuad(0, 0, 8, 0, 8, 8, 0, 8, c.srcX, c.srcY, c.width, c.height, c.handle, kOpaque), -1);
        const std::string text = c.text != nullptr ? c.text
                                                   : "DrawPictureRegionQuad: invalid picture handle " +
                                                         std::to_string(sheet + 100);
        EXPECT_EQ(GetLastErrorText(), text);
    }
}

} // namespace
