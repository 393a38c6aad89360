// Pixel-exact drawing, read back from the real back buffer on a 32-bit window and a
// 16-bit full screen.
#include "graphics/draw_batch.h"
#include "graphics_test_support.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

using namespace gfxtest;

// Runs every test twice through GraphicsTest::Start: parameter 32 gives the 640 x 480 window, 16
// the 640 x 480 full screen at 16 bits.
class DrawTest : public GraphicsTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { Start(GetParam()); }
};

// A colour per sheet coordinate that a 16-bit screen stores exactly. A step right adds 131 to the
// seed and a step down adds 17; red inside Exact555 is seed * 7 mod 32, and neither 7 * 131 nor 7
// * 17 is a multiple of 32, so neighbouring texels always differ in red.
uint32_t SheetPixel(int x, int y) { return Exact555(uint32_t(x * 131 + y * 17 + 1)); }

TEST_P(DrawTest, RegionAtIntegerCoordinatesReproducesItsTexels)
{
    const int sheet = MakePicture(256, 128, false, SheetPixel);
    ASSERT_NE(sheet, -1);
    // At whole-pixel placement and 1:1 scale, both filter modes must give the texels unchanged.
    for (int filter : {0, 1}) {
        SetFilterMode(filter);
        ClearTargetScreen();
        // Read as the expectation below reads it: destination (100, 50), source corner (70, 20),
        // size 70 x 80. Pixel (100, 50) must hold texel (70, 20) and pixel (169, 129) texel (139,
        // 99), inside the 256 x 128 sheet.
        ASSERT_EQ(DrawPictureRegion(100, 50, 70, 20, 70, 80, sheet, 1, 0), 0);
        const std::vector<uint32_t> pixels = ReadBack();
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x >= 100 && x < 170 && y >= 50 && y < 130;
                // Outside the region the cleared screen must stay 0; inside, subtracting 30 from x
                // and from y undoes the shift from destination to source corner.
                const uint32_t want = inside ? Stored(SheetPixel(x - 30, y + 20 - 50)) : 0;
                wrong += pixels[size_t(y * 640 + x)] != want;
            }
        EXPECT_EQ(wrong, 0) << "filter " << filter;
    }
}

TEST_P(DrawTest, BlackIsKeyedTransparentAndAlphaIsKeptWithEitherFilter)
{
    const uint32_t background = 0xFF2040C0u;
    // Makes black the keyed colour; the last argument of DrawPicture chooses whether a draw
    // applies the key.
    SetTransparentColor(0, 0, 0);
    const int keyed = MakePicture(8, 8, false, [](int x, int) { return x < 4 ? 0xFF000000u : 0xFFFFFFFFu; });
    // Columns 0 to 3 are white with alpha 0 and columns 4 to 7 black with alpha 255, so only alpha
    // may hide the left half and the key must not hide the right.
    const int alpha = MakePicture(8, 8, true, [](int x, int) { return x < 4 ? 0x00FFFFFFu : 0xFF000000u; });
    for (int filter : {0, 1}) {
        SetFilterMode(filter);
        // Refills the background on each round, so both filter modes start from the same pixels.
        DrawRectangle(0, 0, 640, 480, GetColorCode(0x20, 0x40, 0xC0), 1);
        DrawPicture(10, 10, keyed, 1);
        DrawPicture(30, 10, keyed, 0);
        DrawPicture(50, 10, alpha, 1);
        const std::vector<uint32_t> pixels = ReadBack();
        auto at = [&pixels](int x, int y) { return pixels[size_t(y * 640 + x)]; };
        // Screen x 13 is column 3 of the keyed draw at x 10, its last black column; x 14 is its
        // first white one. Likewise x 53 and 54 are columns 3 and 4 of the alpha draw.
        EXPECT_EQ(at(13, 12), Stored(background)) << "keyed black leaves the background, filter " << filter;
        EXPECT_EQ(at(14, 12), Stored(0xFFFFFFu)) << filter;
        EXPECT_EQ(at(30, 12), 0u) << "without transparency black is drawn, filter " << filter;
        EXPECT_EQ(at(53, 12), Stored(background)) << "alpha 0, filter " << filter;
        EXPECT_EQ(at(54, 12), 0u) << "black with alpha 255 is not keyed, filter " << filter;
    }
}

// A picture size and the centre, in picture pixels, that DrawPictureRotated places at screen point
// (300, 200).
struct TurnCase {
    int width, height, cx, cy;
};

// Quarter turns of even, odd and mixed sizes: each source pixel lands on the pixel its
// centre reaches when the unturned picture is turned about the corner (299.5, 199.5),
// and the picture covers exactly its own number of pixels.
TEST_P(DrawTest, QuarterTurnsMoveEveryPixelExactly)
{
    // The last case turns a 7 x 5 picture about (0, 4), a point on its left edge.
    const TurnCase cases[] = {{60, 40, 30, 20}, {61, 41, 30, 20}, {59, 59, 29, 29}, {61, 40, 30, 20}, {7, 5, 0, 4}};
    for (const TurnCase& t : cases) {
        // The seed sx * height + sy differs for each source pixel. Exact555 never yields black:
        // red 0 needs a seed divisible by 32, which makes blue 3. So every drawn pixel reads back
        // nonzero.
        const auto source = [&t](int sx, int sy) { return Exact555(uint32_t(sx * t.height + sy + 7)); };
        const int picture = MakePicture(t.width, t.height, false, source);
        for (int turn = 1; turn <= 4; ++turn) {
            ClearTargetScreen();
            DrawPictureRotated(300, 200, t.cx, t.cy, 1.0, turn * std::numbers::pi / 2, picture, 1, 0);
            const std::vector<uint32_t> pixels = ReadBack();
            int drawn = 0, misplaced = 0;
            // Counting nonzero pixels catches a picture that spills onto extra pixels, even when
            // every source pixel is in its place.
            for (uint32_t p : pixels) drawn += p != 0;
            for (int sy = 0; sy < t.height; ++sy)
                for (int sx = 0; sx < t.width; ++sx) {
                    // The pixel centre relative to (cx, cy), turned clockwise by whole quarters.
                    double px = sx + 0.5 - t.cx, py = sy + 0.5 - t.cy;
                    // One quarter maps (px, py) to (-py, px), because std::exchange stores px in
                    // py and returns the old py. With y growing downward, (1, 0) goes to (0, 1), a
                    // clockwise turn on screen.
                    for (int q = 0; q < turn; ++q) px = std::exchange(py, px) * -1;
                    // Flooring the turned centre picks the pixel. For 60 x 40 about (30, 20),
                    // source (0, 0) has centre (-29.5, -19.5), which becomes (19.5, -29.5) after
                    // one quarter and lands on (319, 170).
                    const int x = int(std::floor(300 + px)), y = int(std::floor(200 + py));
                    misplaced += pixels[size_t(y * 640 + x)] != Stored(source(sx, sy));
                }
            EXPECT_EQ(drawn, t.width * t.height) << t.width << "x" << t.height << " turn " << turn;
            EXPECT_EQ(misplaced, 0) << t.width << "x" << t.height << " turn " << turn;
        }
        DeletePicture(picture);
    }
}

TEST_P(DrawTest, StretchingDoublesEveryTexelAndMirrors)
{
    const int picture = MakePicture(30, 20, false, [](int x, int y) { return Exact555(uint32_t(x + y * 30 + 3)); });
    // Corners (10, 10) and (70, 50) span 60 x 40, twice the 30 x 20 picture, so screen offset (x,
    // y) shows texel (x / 2, y / 2).
    DrawPictureStretched(10, 10, 70, 50, picture, 0);
    // The first x, 130, lies right of the second, 100, so x 100 to 129 show the columns reversed:
    // x 100 shows column 29.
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
        // 180 is 0xB4, hence the expected 0xB4B4B4.
        const uint32_t code = GetColorCode(180, 180, 180);
        if (reversed) DrawRectangle(500, 200, 140, 100, code, 1);
        else DrawRectangle(140, 100, 500, 200, code, 1);
        const std::vector<uint32_t> pixels = ReadBack();
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // Right and bottom edges are exclusive, which leaves 360 x 100 pixels starting at
                // (140, 100).
                const bool inside = x >= 140 && x < 500 && y >= 100 && y < 200;
                wrong += pixels[size_t(y * 640 + x)] != (inside ? Stored(0xB4B4B4u) : 0u);
            }
        EXPECT_EQ(wrong, 0) << "reversed " << reversed;
    }
}

TEST_P(DrawTest, DrawAreaClipsWithoutSquashingAndClearHonoursItsRectangle)
{
    const int picture = MakePicture(100, 100, false, SheetPixel);
    // The 100 x 100 picture at (150, 150) would reach 249, so only its 50 x 50 top-left quarter
    // may show.
    SetClipArea(100, 100, 200, 200);
    DrawPicture(150, 150, picture, 0);
    std::vector<uint32_t> pixels = ReadBack();
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= 150 && x < 200 && y >= 150 && y < 200;
            // Texels keep their 1:1 place: the clip cuts the picture off rather than scaling it
            // into the area.
            wrong += pixels[size_t(y * 640 + x)] != (inside ? Stored(SheetPixel(x - 150, y - 150)) : 0u);
        }
    EXPECT_EQ(wrong, 0);
    SetClipArea(0, 0, 640, 480);
    DrawRectangle(0, 0, 640, 480, GetColorCode(255, 255, 255), 1);
    // With exclusive far edges this clears 10 x 10 = 100 pixels of the white screen, the count
    // checked below.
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
    // Row 0 overlaps red at 0, green at 4, red at 8, a blue rectangle over x 12 to 19, and green
    // at 16. Pixels 2, 6, 10, 14 and 17 each lie under a different latest draw.
    DrawPicture(0, 0, red, 1);
    DrawPicture(4, 0, green, 1);
    DrawPicture(8, 0, red, 1);
    DrawRectangle(12, 0, 20, 4, GetColorCode(0, 0, 255), 1);
    DrawPicture(16, 0, green, 1);
    // 400 draws alternate texture and position; the last, i = 399, is green at x 101, which covers
    // x 108.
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

// 12,000 quads in one frame, more than a megabyte of vertices: each lands on its own
// pixel, the later green ones over the red ones on the even pixels.
TEST_P(DrawTest, AFrameOfManyQuadsDrawsEachOnceInOrder)
{
    const int white = MakePicture(1, 1, false, [](int, int) { return 0xFFFFFFFFu; });
    // Brightness tints the white texel red here and green below, so each pixel shows which loop
    // drew it.
    SetBrightness(255, 0, 0);
    // Quad i lands on row-major pixel index i.
    for (int i = 0; i < 7000; ++i) DrawPicture(i % 640, i / 640, white, 0);
    SetBrightness(0, 255, 0);
    // 5000 green quads on the even indices below 10000: over red up to 6999 and over black after
    // that.
    for (int i = 0; i < 10000; i += 2) DrawPicture(i % 640, i / 640, white, 0);
    const std::vector<uint32_t> pixels = ReadBack();
    int wrong = 0;
    for (int i = 0; i < 640 * 480; ++i) {
        const uint32_t want = i % 2 == 0 && i < 10000 ? Stored(0x00FF00u) : i < 7000 ? Stored(0xFF0000u) : 0u;
        wrong += pixels[size_t(i)] != want;
    }
    EXPECT_EQ(wrong, 0);
}

// Names the runs Bits32 and Bits16 after the parameter.
INSTANTIATE_TEST_SUITE_P(Screens, DrawTest, testing::Values(32, 16),
                         [](const testing::TestParamInfo<int>& info) { return "Bits" + std::to_string(info.param); });

} // namespace
