// Pixel-exact drawing, read back from the real back buffer on a 32-bit window and a
// 16-bit full screen.
#include "graphics/draw_batch.h"
#include "graphics_test_support.h"

#include <cmath>
#include <numbers>

namespace {

using namespace gfxtest;

class DrawTest : public GraphicsTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { Start(GetParam()); }
};

uint32_t SheetPixel(int x, int y) { return Exact555(uint32_t(x * 131 + y * 17 + 1)); }

TEST_P(DrawTest, RegionAtIntegerCoordinatesReproducesItsTexels)
{
    const int sheet = MakePicture(256, 128, false, SheetPixel);
    ASSERT_NE(sheet, -1);
    for (int filter : {0, 1}) {
        SetFilterMode(filter);
        ClearTargetScreen();
        ASSERT_EQ(DrawPictureRegion(100, 50, 70, 20, 70, 80, sheet, 1, 0), 0);
        const std::vector<uint32_t> pixels = ReadBack();
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x >= 100 && x < 170 && y >= 50 && y < 130;
                const uint32_t want = inside ? Stored(SheetPixel(x - 30, y + 20 - 50)) : 0;
                wrong += pixels[size_t(y * 640 + x)] != want;
            }
        EXPECT_EQ(wrong, 0) << "filter " << filter;
    }
}

TEST_P(DrawTest, BlackIsKeyedTransparentAndAlphaIsKept)
{
    const uint32_t background = 0xFF2040C0u;
    DrawRectangle(0, 0, 640, 480, GetColorCode(0x20, 0x40, 0xC0), 1);
    SetTransparentColor(0, 0, 0);
    const int keyed = MakePicture(8, 8, false, [](int x, int) { return x < 4 ? 0xFF000000u : 0xFFFFFFFFu; });
    const int alpha = MakePicture(8, 8, true, [](int x, int) { return x < 4 ? 0x00FFFFFFu : 0xFF000000u; });
    DrawPicture(10, 10, keyed, 1);
    DrawPicture(30, 10, keyed, 0);
    DrawPicture(50, 10, alpha, 1);
    const std::vector<uint32_t> pixels = ReadBack();
    auto at = [&pixels](int x, int y) { return pixels[size_t(y * 640 + x)]; };
    EXPECT_EQ(at(10, 12), Stored(background)) << "keyed black leaves the background";
    EXPECT_EQ(at(15, 12), Stored(0xFFFFFFu));
    EXPECT_EQ(at(30, 12), 0u) << "without transparency black is drawn";
    EXPECT_EQ(at(50, 12), Stored(background)) << "alpha 0";
    EXPECT_EQ(at(55, 12), 0u) << "black with alpha 255 is not keyed";
}

TEST_P(DrawTest, QuarterTurnsAboutAnEvenPicturesCentreMoveEveryPixel)
{
    const int picture = MakePicture(60, 40, false, [](int x, int y) { return Exact555(uint32_t(x * 40 + y + 7)); });
    for (int turn = 1; turn <= 3; ++turn) {
        ClearTargetScreen();
        DrawPictureRotated(300, 200, 30, 20, 1.0, turn * std::numbers::pi / 2, picture, 1, 0);
        const std::vector<uint32_t> pixels = ReadBack();
        int drawn = 0, misplaced = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) drawn += pixels[size_t(y * 640 + x)] != 0;
        for (int sy = 0; sy < 40; ++sy)
            for (int sx = 0; sx < 60; ++sx) {
                // The pixel centre (sx + 0.5 - 30, sy + 0.5 - 20) turned clockwise.
                const double px = sx + 0.5 - 30, py = sy + 0.5 - 20;
                const double a = turn * std::numbers::pi / 2;
                const int x = int(std::floor(300 + px * std::cos(a) - py * std::sin(a)));
                const int y = int(std::floor(200 + px * std::sin(a) + py * std::cos(a)));
                misplaced += pixels[size_t(y * 640 + x)] != Stored(Exact555(uint32_t(sx * 40 + sy + 7)));
            }
        EXPECT_EQ(drawn, 2400) << "turn " << turn;
        EXPECT_EQ(misplaced, 0) << "turn " << turn;
    }
}

TEST_P(DrawTest, StretchingDoublesEveryTexelAndMirrors)
{
    const int picture = MakePicture(30, 20, false, [](int x, int y) { return Exact555(uint32_t(x + y * 30 + 3)); });
    DrawPictureStretched(10, 10, 70, 50, picture, 0);
    DrawPictureStretched(130, 100, 100, 120, picture, 0); // mirrored left-right at 1:1
    const std::vector<uint32_t> pixels = ReadBack();
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) wrong += pixels[size_t((10 + y) * 640 + 10 + x)] != Stored(Exact555(uint32_t(x / 2 + (y / 2) * 30 + 3)));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) wrong += pixels[size_t((100 + y) * 640 + 100 + x)] != Stored(Exact555(uint32_t(29 - x + y * 30 + 3)));
    EXPECT_EQ(wrong, 0);
}

TEST_P(DrawTest, FilledRectangleCoversExactlyItsPixelsWhicheverCornerComesFirst)
{
    for (bool reversed : {false, true}) {
        ClearTargetScreen();
        const uint32_t code = GetColorCode(180, 180, 180);
        if (reversed) DrawRectangle(500, 200, 140, 100, code, 1);
        else DrawRectangle(140, 100, 500, 200, code, 1);
        const std::vector<uint32_t> pixels = ReadBack();
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x >= 140 && x < 500 && y >= 100 && y < 200;
                wrong += pixels[size_t(y * 640 + x)] != (inside ? Stored(0xB4B4B4u) : 0u);
            }
        EXPECT_EQ(wrong, 0) << "reversed " << reversed;
    }
}

TEST_P(DrawTest, DrawAreaClipsWithoutSquashingAndClearHonoursItsRectangle)
{
    const int picture = MakePicture(100, 100, false, SheetPixel);
    SetClipArea(100, 100, 200, 200);
    DrawPicture(150, 150, picture, 0);
    std::vector<uint32_t> pixels = ReadBack();
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= 150 && x < 200 && y >= 150 && y < 200;
            wrong += pixels[size_t(y * 640 + x)] != (inside ? Stored(SheetPixel(x - 150, y - 150)) : 0u);
        }
    EXPECT_EQ(wrong, 0);
    SetClipArea(0, 0, 640, 480);
    DrawRectangle(0, 0, 640, 480, GetColorCode(255, 255, 255), 1);
    const ClearRect rect{10, 10, 20, 20};
    ClearTargetScreen(&rect);
    pixels = ReadBack();
    int cleared = 0;
    for (uint32_t p : pixels) cleared += p == 0;
    EXPECT_EQ(cleared, 100);
    EXPECT_EQ(pixels[size_t(10 * 640 + 10)], 0u);
}

TEST_P(DrawTest, LaterDrawsStayOnTopAcrossTextureChangesAndFullBatches)
{
    const int red = MakePicture(16, 16, false, [](int, int) { return 0xFFFF0000u; });
    const int green = MakePicture(16, 16, false, [](int, int) { return 0xFF00FF00u; });
    DrawPicture(0, 0, red, 1);
    DrawPicture(4, 0, green, 1);
    DrawPicture(8, 0, red, 1);
    DrawRectangle(12, 0, 20, 4, GetColorCode(0, 0, 255), 1);
    DrawPicture(16, 0, green, 1);
    for (int i = 0; i < 400; ++i) DrawPicture(100 + i % 2, 100, i % 2 ? green : red, 1);
    for (int i = 0; i < 400; ++i) DrawPicture(200, 200, i == 399 ? green : red, 1);
    const std::vector<uint32_t> pixels = ReadBack();
    EXPECT_EQ(pixels[2], Stored(0xFF0000u));
    EXPECT_EQ(pixels[6], Stored(0x00FF00u));
    EXPECT_EQ(pixels[10], Stored(0xFF0000u));
    EXPECT_EQ(pixels[14], Stored(0x0000FFu));
    EXPECT_EQ(pixels[17], Stored(0x00FF00u));
    EXPECT_EQ(pixels[size_t(100 * 640 + 108)], Stored(0x00FF00u));
    EXPECT_EQ(pixels[size_t(200 * 640 + 205)], Stored(0x00FF00u));
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawTest, testing::Values(32, 16),
                         [](const testing::TestParamInfo<int>& info) { return "Bits" + std::to_string(info.param); });

} // namespace
