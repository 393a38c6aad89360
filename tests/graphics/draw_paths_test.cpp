// Drawing paths read back from the real back buffer (32-bit window): the blend modes,
// outlines, batching, brightness, rotation by zero and by other angles, mirrored
// regions, quads, clears with a negative left, the screen targets -3 and -5, filled
// and derived pictures.
#include "graphics_test_support.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using namespace gfxtest;

// Each test starts the engine with a 32-bit screen in SetUp, so test bodies begin drawing at once.
class DrawPathsTest : public GraphicsTest {
protected:
    void SetUp() override { Start(32); }

    // Reads back the whole buffer on every call and indexes rows 640 pixels wide; tests that scan
    // many pixels call ReadBack once instead.
    uint32_t At(int x, int y) { return ReadBack()[size_t(y * 640 + x)]; }
};

struct BlendCase {
    int mode;
    uint32_t expected; // destination 0xC86432 (200, 100, 50), source 0x3C78FF (60, 120, 255), parameter 128
};

// Compares only the low three bytes (blue, green and red) and lets each differ by 1; for example
// 0x7FFF01 passes against 0x80FF00. The top byte is never looked at.
bool WithinOneStep(uint32_t got, uint32_t want)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 1) return false;
    return true;
}

TEST_F(DrawPathsTest, EveryBlendModeMixesAsItsTableSays)
{
    // Mode 1 gives the mean: (200 + 60) / 2 = 130 (0x82), (100 + 120) / 2 = 110 (0x6E), (50 + 255)
    // / 2 = 152.5, read as 0x99. Mode 8 leaves the destination as it was, and modes 6, 7 and 14
    // give the source unchanged.
    const BlendCase cases[] = {
        {1, 0x826E99},  {2, 0xE6A0B2},  {3, 0xAA2800},  {4, 0x2F2F32},  {5, 0xE6A0B2},
        {6, 0x3C78FF},  {7, 0x3C78FF},  {8, 0xC86432},  {9, 0x0D49CD},  {10, 0x826E99},
        {11, 0x2F2F32}, {12, 0x826E99}, {13, 0xE6A0B2}, {14, 0x3C78FF}, {15, 0xAA2800},
    };
    // Drawn at (4, 4), the 8 x 8 source covers (8, 8), the pixel each case reads.
    const int source = MakePicture(8, 8, false, [](int, int) { return 0xFF3C78FFu; });
    for (const BlendCase& c : cases) {
        // Mode 0 at 255 is set before the background, so the rectangle replaces what the previous
        // case left instead of blending with it.
        ChooseBlendMode(0, 255);
        DrawRectangle(0, 0, 16, 16, GetColorCode(200, 100, 50), 1);
        ASSERT_EQ(ChooseBlendMode(c.mode, 128), 0);
        DrawPicture(4, 4, source, 0);
        const uint32_t got = At(8, 8);
        EXPECT_TRUE(WithinOneStep(got, c.expected)) << "mode " << c.mode << ": " << std::hex << got;
    }
    ChooseBlendMode(0, 255);
    // Mode 16 lies past the table and is refused with -1.
    EXPECT_EQ(ChooseBlendMode(16, 0), -1);
}

TEST_F(DrawPathsTest, OutlineIsOnePixelInsideTheCornersAndCutByTheDrawArea)
{
    const uint32_t white = GetColorCode(255, 255, 255);
    // Corners may come in either order: this outline runs over x 10 to 19 and y 10 to 14, so the
    // larger corner itself stays outside.
    DrawRectangle(20, 15, 10, 10, white, 0);
    // The second outline spans x 190 to 229, so the clip's right edge at 200 keeps only its left
    // column and the first ten pixels of each row.
    SetClipArea(100, 100, 200, 200);
    DrawRectangle(190, 150, 230, 160, white, 0);
    SetClipArea(0, 0, 640, 480);
    const std::vector<uint32_t> pixels = ReadBack();
    std::vector<int> xs, ys;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (pixels[size_t(y * 640 + x)] != 0) {
                xs.push_back(x);
                ys.push_back(y);
            }
    // 10 x 5 outline: two rows of 10 and two columns of 3; the cut one: rows of 10, the left column of 8.
    EXPECT_EQ(xs.size(), 26u + 28u);
    // ANDing the four reads gives white only if all four are white; the OR on the next line is 0
    // only if all are black.
    EXPECT_EQ(At(10, 10) & At(19, 14) & At(10, 12) & At(19, 12), 0xFFFFFFu);
    EXPECT_EQ(At(11, 11) | At(20, 12) | At(15, 15), 0u) << "inside and outside stay clear";
    EXPECT_EQ(At(190, 155) & At(199, 150) & At(199, 159), 0xFFFFFFu);
    EXPECT_EQ(At(200, 150) | At(198, 155), 0u);
}

TEST_F(DrawPathsTest, ManyDrawsOfOneSheetReachTheDeviceAsOneCall)
{
    const int sheet = MakePicture(64, 32, false, [](int x, int y) { return Exact555(uint32_t(x + y * 64)); });
    // Flushes what earlier draws queued, so the count taken next covers only the 200 regions.
    FlushDrawBatch();
    const long long before = DeviceDrawCallCount();
    for (int i = 0; i < 200; ++i) DrawPictureRegion(i % 20 * 16, i / 20 * 16, i % 4 * 16, 0, 16, 16, sheet, 1, 0);
    FlushDrawBatch();
    EXPECT_EQ(DeviceDrawCallCount() - before, 1);
    // Pixel (19, 0) belongs to draw 1, whose source starts at x 16, so it shows texel (19, 0),
    // value 19.
    EXPECT_EQ(At(16 + 3, 0), Stored(Exact555(16 + 3)));
}

TEST_F(DrawPathsTest, BrightnessScalesEachChannel)
{
    const int white = MakePicture(8, 8, false, [](int, int) { return 0xFFFFFFFFu; });
    SetBrightness(128, 255, 0);
    DrawPicture(0, 0, white, 0);
    // White scaled by 128, 255 and 0 gives red 0x80, green 0xFF and blue 0.
    EXPECT_TRUE(WithinOneStep(At(4, 4), 0x80FF00));
}

TEST_F(DrawPathsTest, RotationByZeroEqualsDrawPictureAndOtherAnglesKeepTheArea)
{
    const auto pixel = [](int x, int y) { return Exact555(uint32_t(x * 23 + y + 1)); };
    const int picture = MakePicture(20, 20, false, pixel);
    // Top-left (290, 190) puts the picture's centre on (300, 200), where the rotated draw below
    // places pivot (10, 10) at scale 1.
    DrawPicture(290, 190, picture, 0);
    const std::vector<uint32_t> plain = ReadBack();
    ClearTargetScreen();
    DrawPictureRotated(300, 200, 10, 10, 1.0, 0.0, picture, 0, 0);
    EXPECT_EQ(ReadBack(), plain);

    ClearTargetScreen();
    DrawPictureRotated(300, 200, 10, 10, 1.0, std::numbers::pi / 4, picture, 0, 0);
    const std::vector<uint32_t> turned = ReadBack();
    int drawn = 0, outside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (turned[size_t(y * 640 + x)] == 0) continue;
            ++drawn;
            // A square of side 20 turned by 45 degrees: |dx| + |dy| <= 20 / sqrt 2 about the centre.
            outside += std::abs(x + 0.5 - 300) + std::abs(y + 0.5 - 200) > 10 * std::numbers::sqrt2 + 1;
        }
    // The turned square keeps its area of 20 x 20 = 400 pixels, within 20.
    EXPECT_NEAR(drawn, 400, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(DrawPathsTest, MirroredRegionAndQuadOnTheCornersReproduceTheirTexels)
{
    const auto pixel = [](int x, int y) { return Exact555(uint32_t(x * 11 + y * 7 + 3)); };
    const int sheet = MakePicture(64, 32, false, pixel);
    ASSERT_EQ(DrawPictureRegion(100, 50, 10, 5, 30, 20, sheet, 0, 1), 0);
    std::vector<uint32_t> pixels = ReadBack();
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= 100 && x < 130 && y >= 50 && y < 70;
            // Mirrored, screen x 100 takes source x 10 + 29 = 39 and x 129 takes source x 10; rows
            // are not flipped.
            wrong += pixels[size_t(y * 640 + x)] != (inside ? Stored(pixel(10 + 129 - x, 5 + y - 50)) : 0u);
        }
    EXPECT_EQ(wrong, 0) << "mirrored region";

    ClearTargetScreen();
    DrawPicture(200, 100, sheet, 0);
    const std::vector<uint32_t> plain = ReadBack();
    ClearTargetScreen();
    // The corners lie half a pixel above and left of the plain draw's, 64 x 32 apart, clockwise
    // from the top-left; the result must equal DrawPicture at (200, 100) pixel for pixel.
    ASSERT_EQ(DrawPictureQuad(199.5f, 99.5f, 263.5f, 99.5f, 263.5f, 131.5f, 199.5f, 131.5f, sheet, 0), 0);
    EXPECT_EQ(ReadBack(), plain) << "a quad on the picture's own corners";
}

TEST_F(DrawPathsTest, ClearWithANegativeLeftClearsTheWholeTarget)
{
    DrawRectangle(0, 0, 640, 480, GetColorCode(255, 255, 255), 1);
    // A left of -1 makes the clear take the whole target rather than this rect, as the count of
    // all 640 x 480 pixels checks.
    const ClearRect rect{-1, 10, 20, 20};
    ClearTargetScreen(&rect);
    int cleared = 0;
    for (uint32_t p : ReadBack()) cleared += p == 0;
    EXPECT_EQ(cleared, 640 * 480);
}

TEST_F(DrawPathsTest, ScreenTargetsMinusThreeAndMinusFiveKeepTheSize)
{
    for (int target : {-3, -5}) {
        // A clip set while on target -2 shows that the size reported after switching is the
        // screen's, not that clip.
        ASSERT_EQ(SetDrawTarget(-2), 0);
        SetClipArea(10, 10, 50, 50);
        ASSERT_EQ(SetDrawTarget(target), 0) << target;
        int width = 0, height = 0;
        CurrentDrawTargetSize(&width, &height);
        EXPECT_EQ(width, 640) << target;
        EXPECT_EQ(height, 480) << target;
    }
}

TEST_F(DrawPathsTest, FilledAndDerivedPicturesDrawTheirPixels)
{
    const int drawable = CreateDrawablePicture(16, 16);
    ASSERT_NE(drawable, -1);
    ASSERT_EQ(FillPicture(drawable, 30, 200, 90, 255), 0);
    DrawPicture(0, 0, drawable, 0);
    // FillPicture's 30, 200, 90 read back as 0x1E, 0xC8, 0x5A.
    EXPECT_EQ(At(8, 8), 0x1EC85Au);

    const auto pixel = [](int x, int y) { return Exact555(uint32_t(x * 37 + y * 5 + 2)); };
    const int sheet = MakePicture(64, 32, false, pixel);
    // The arguments are left, top, width and height inside the sheet, so texel (x, y) of the part
    // is sheet texel (10 + x, 4 + y).
    const int part = DerivePicture(10, 4, 20, 12, sheet);
    ASSERT_NE(part, -1);
    int width = 0, height = 0;
    GetPictureSize(part, &width, &height);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 12);
    ClearTargetScreen();
    DrawPicture(100, 100, part, 0);
    const std::vector<uint32_t> pixels = ReadBack();
    int wrong = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) wrong += pixels[size_t((100 + y) * 640 + 100 + x)] != Stored(pixel(10 + x, 4 + y));
    EXPECT_EQ(wrong, 0);
}

} // namespace
