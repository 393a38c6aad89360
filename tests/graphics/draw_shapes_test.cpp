// The shapes read back from the real back buffer: each one's pixels against a literal
// pattern at both colour depths, an alpha blend that meets every pixel once, a drawable
// picture as the target, the clip area with brightness, one device draw for a run of
// shapes, and the error texts of refused calls.
#include "graphics_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

using namespace gfxtest;

// A part of the back buffer as text, a row a string: '#' the shape's colour, '.' black,
// '?' anything else.
std::vector<std::string> Pattern(const std::vector<uint32_t>& pixels, int left, int top, int width, int height,
                                 uint32_t shape)
{
    // Indexes rows 640 pixels wide. A pixel matches '#' only when it equals the shape colour
    // exactly, so a blended or scaled pixel shows as '?'.
    std::vector<std::string> rows;
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) {
            const uint32_t pixel = pixels[size_t(y * 640 + x)];
            row += pixel == shape ? '#' : pixel == 0 ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Pattern width comes from the first expected row, so every row of one case must have its length.
struct ShapeCase {
    const char* name;
    std::function<int(uint32_t color)> draw; // about (10, 10), within 7 pixels
    int left, top;                           // where the pattern starts
    std::vector<std::string> expected;       // every pixel of the shape and a border around it
};

// The patterns fix the conventions. Lines include both end points, and a line of no length lights
// one pixel. Box corners may come in either order with the larger one outside, so DrawBox(16, 14,
// 5, 5) covers x 5 to 15. Thick outlines grow inward from the box edge or radius, while a thick
// line is centred on its path: rows 9 to 11 at thickness 3. A filled circle of radius 3 is 7
// pixels across.
const ShapeCase kShapeCases[] = {
    {"pixel", [](uint32_t c) { return DrawPixel(10, 10, c); }, 9, 9,
     {"...",
      ".#.",
      "..."}},
    {"line", [](uint32_t c) { return DrawLine(5, 7, 15, 11, c); }, 4, 6,
     {".............",
      ".##..........",
      "...##........",
      ".....###.....",
      "........##...",
      "..........##.",
      "............."}},
    {"steep line", [](uint32_t c) { return DrawLine(12, 4, 9, 16, c); }, 8, 4,
     {"....#.",
      "....#.",
      "...#..",
      "...#..",
      "...#..",
      "...#..",
      "..#...",
      "..#...",
      "..#...",
      "..#...",
      ".#....",
      ".#....",
      ".#...."}},
    {"line of no length", [](uint32_t c) { return DrawLine(10, 10, 10, 10, c); }, 9, 9,
     {"...",
      ".#.",
      "..."}},
    {"thick line", [](uint32_t c) { return DrawLine(5, 10, 15, 10, c, 3); }, 4, 8,
     {".............",
      ".###########.",
      ".###########.",
      ".###########.",
      "............."}},
    {"thick slanted line", [](uint32_t c) { return DrawLine(5, 5, 15, 13, c, 2); }, 4, 4,
     {".............",
      ".##..........",
      ".###.........",
      "..####.......",
      "....###......",
      ".....###.....",
      "......###....",
      ".......####..",
      ".........###.",
      "..........##.",
      "............."}},
    {"box outline", [](uint32_t c) { return DrawBox(16, 14, 5, 5, c, kOutline, 2); }, 4, 4,
     {".............",
      ".###########.",
      ".###########.",
      ".##.......##.",
      ".##.......##.",
      ".##.......##.",
      ".##.......##.",
      ".##.......##.",
      ".###########.",
      ".###########.",
      "............."}},
    {"filled box", [](uint32_t c) { return DrawBox(5, 5, 9, 8, c, kFilled, 2); }, 4, 4,
     {"......",
      ".####.",
      ".####.",
      ".####.",
      "......"}},
    {"filled circle", [](uint32_t c) { return DrawCircle(10, 10, 3, c, kFilled); }, 6, 6,
     {".........",
      "...###...",
      "..#####..",
      ".#######.",
      ".#######.",
      ".#######.",
      "..#####..",
      "...###...",
      "........."}},
    {"circle outline", [](uint32_t c) { return DrawCircle(10, 10, 5, c, kOutline); }, 4, 4,
     {".............",
      "....#####....",
      "...##...##...",
      "..#.......#..",
      ".##.......##.",
      ".#.........#.",
      ".#.........#.",
      ".#.........#.",
      ".##.......##.",
      "..#.......#..",
      "...##...##...",
      "....#####....",
      "............."}},
    {"thick circle outline", [](uint32_t c) { return DrawCircle(10, 10, 6, c, kOutline, 2); }, 4, 4,
     {"....#####....",
      "..#########..",
      ".####...####.",
      ".##.......##.",
      "###.......###",
      "##.........##",
      "##.........##",
      "##.........##",
      "###.......###",
      ".##.......##.",
      ".####...####.",
      "..#########..",
      "....#####...."}},
    {"filled oval", [](uint32_t c) { return DrawOval(10, 10, 5, 2, c, kFilled); }, 4, 7,
     {".............",
      "...#######...",
      "..#########..",
      ".###########.",
      "..#########..",
      "...#######...",
      "............."}},
    {"filled triangle", [](uint32_t c) { return DrawTriangle(5, 5, 15, 8, 8, 15, c, kFilled); }, 5, 5,
     {"...........",
      ".###.......",
      ".######....",
      ".#########.",
      "..#######..",
      "..######...",
      "..#####....",
      "...###.....",
      "...##......",
      "...#.......",
      "..........."}},
    {"triangle outline", [](uint32_t c) { return DrawTriangle(5, 5, 15, 8, 8, 15, c, kOutline); }, 4, 4,
     {".............",
      ".##..........",
      ".#.###.......",
      "..#...####...",
      "..#.......##.",
      "..#.......#..",
      "..#......#...",
      "...#....#....",
      "...#...#.....",
      "...#..#......",
      "....##.......",
      "....#........",
      "............."}},
};

// Runs every shape test at 32 and 16 bits, the depth started in SetUp.
class DrawShapesTest : public GraphicsTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { Start(GetParam()); }
};

TEST_P(DrawShapesTest, EachShapeCoversItsPattern)
{
    const uint32_t color = GetColorCode(0xFF, 0xC6, 0x42);
    for (const ShapeCase& c : kShapeCases) {
        // Cleared for each case, so the previous shape does not show in the pattern or the count.
        ClearTargetScreen();
        ASSERT_EQ(c.draw(color), 0) << c.name;
        const std::vector<uint32_t> pixels = ReadBack();
        const int width = int(c.expected[0].size()), height = int(c.expected.size());
        EXPECT_EQ(Pattern(pixels, c.left, c.top, width, height, Stored(0xFFC642)), c.expected) << c.name;
        int drawn = 0, expected = 0;
        // Rows 0 to 31 hold every shape, since all lie within 7 pixels of (10, 10); counting every
        // lit pixel there catches pixels outside the pattern's window, which the pattern cannot
        // see.
        for (int i = 0; i < 32 * 640; ++i) drawn += pixels[size_t(i)] != 0;
        for (const std::string& row : c.expected) expected += int(std::count(row.begin(), row.end(), '#'));
        EXPECT_EQ(drawn, expected) << c.name << ": nothing outside the pattern";
    }
}

// Every shape once, each kind of quad the shapes make: about (x, y), within 14 pixels.
void DrawEveryShape(int x, int y, uint32_t color)
{
    // Float copies serve the calls that take float coordinates. The box, from x - 13 to x + 14
    // with the larger corner outside, bounds all the other shapes.
    const float fx = float(x), fy = float(y);
    DrawPixel(x - 12, y - 12, color);
    DrawLine(fx - 12, fy - 9, fx + 12, fy - 5, color);
    DrawLine(fx - 12, fy - 3, fx + 12, fy + 3, color, 3);
    DrawBox(x - 13, y - 13, x + 14, y + 14, color, kOutline, 2);
    DrawCircle(fx - 5, fy + 6, 4, color, kFilled);
    DrawCircle(fx + 6, fy + 6, 5, color, kOutline, 2);
    DrawOval(fx, fy - 8, 6, 2, color, kFilled);
    DrawTriangle(fx - 10, fy + 2, fx + 10, fy + 4, fx, fy + 12, color, kFilled);
    DrawTriangle(fx - 11, fy - 11, fx + 11, fy - 11, fx, fy + 11, color, kOutline);
}

TEST_P(DrawShapesTest, AlphaBlendMeetsEveryPixelOnce)
{
    for (const ShapeCase& c : kShapeCases) {
        // Mode none paints an opaque background over the previous case's shape, which lies inside
        // the same 24 x 24 square.
        ChooseBlendMode(kBlendModeNone, 255);
        DrawRectangle(0, 0, 24, 24, GetColorCode(200, 100, 50), kFilled);
        // At half alpha, a pixel where a shape's quads overlapped would be blended twice and show
        // a third colour.
        ChooseBlendMode(kBlendModeAlpha, 128);
        c.draw(GetColorCode(60, 120, 250));
        const std::vector<uint32_t> pixels = ReadBack();
        std::vector<uint32_t> colors;
        // Collects the distinct colours of the 24 x 24 corner, which holds the whole shape.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (std::find(colors.begin(), colors.end(), pixels[size_t(y * 640 + x)]) == colors.end())
                    colors.push_back(pixels[size_t(y * 640 + x)]);
        EXPECT_EQ(colors.size(), 2u) << c.name << ": the background and the shape mixed with it once";
    }
}

TEST_P(DrawShapesTest, ADrawablePictureGetsWhatTheScreenGets)
{
    // A 32 x 32 drawable picture is the target; DrawEveryShape about (16, 16) stays inside it.
    const int picture = CreateDrawablePicture(32, 32);
    ASSERT_EQ(SetDrawTarget(picture), 0);
    DrawEveryShape(16, 16, GetColorCode(255, 255, 255));
    ASSERT_EQ(SetDrawTarget(kBackScreen), 0);
    DrawPicture(100, 100, picture, kOpaque);
    // The same shapes drawn straight on the screen about (216, 116) land at x 200 to 231 and y 100
    // to 131, 100 pixels right of the copied picture.
    DrawEveryShape(216, 116, GetColorCode(255, 255, 255));
    const std::vector<uint32_t> pixels = ReadBack();
    int lit = 0, different = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            lit += pixels[size_t((100 + y) * 640 + 200 + x)] != 0;
            different += pixels[size_t((100 + y) * 640 + 100 + x)] != pixels[size_t((100 + y) * 640 + 200 + x)];
        }
    // Requiring more than 300 lit pixels means two empty squares cannot pass as equal.
    EXPECT_GT(lit, 300);
    EXPECT_EQ(different, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawShapesTest, testing::Values(32, 16),
                         [](const testing::TestParamInfo<int>& info) { return "Bits" + std::to_string(info.param); });

} // namespace

namespace {

using namespace gfxtest;

class ShapeStateTest : public GraphicsTest {};

TEST_F(ShapeStateTest, ClipAreaCutsAndBrightnessScalesEveryShape)
{
    Start(32);
    // Half brightness on all three channels turns white into 0x808080. The clip from x 10 cuts the
    // shapes centred on x 10.
    SetBrightness(128, 128, 128);
    SetClipArea(10, 0, 640, 480);
    DrawEveryShape(10, 20, GetColorCode(255, 255, 255));
    SetBrightness(255, 255, 255);
    SetClipArea(0, 0, 640, 480);
    // Full brightness and no clip, 50 pixels to the right, give the reference for which pixels the
    // shapes light.
    DrawEveryShape(60, 20, GetColorCode(255, 255, 255));
    const std::vector<uint32_t> pixels = ReadBack();
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x) {
            const uint32_t full = pixels[size_t(y * 640 + 50 + x)];
            // Left of x 10 must stay black; elsewhere each pixel lit in the reference must read
            // exactly 0x808080, and each unlit one 0.
            const uint32_t want = x < 10 || full == 0 ? 0u : 0x808080u;
            wrong += pixels[size_t(y * 640 + x)] != want;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ShapeStateTest, ARunOfShapesIsOneDeviceDraw)
{
    Start(32);
    // Flushes earlier work, so the count covers only the shapes below.
    FlushDrawBatch();
    const long long before = DeviceDrawCallCount();
    DrawEveryShape(100, 100, GetColorCode(255, 255, 255));
    DrawRectangle(10, 10, 20, 20, GetColorCode(255, 0, 0), kFilled);
    DrawEveryShape(200, 100, GetColorCode(0, 255, 0));
    FlushDrawBatch();
    // Two runs of every shape, a filled rectangle between them and three colours still reach the
    // device as one draw.
    EXPECT_EQ(DeviceDrawCallCount() - before, 1);
}

struct RefusedCall {
    std::function<int()> call;
    const char* text;
};

TEST_F(ShapeStateTest, RefusedCallsSayWhy)
{
    // A raw colour value is used because the first call below comes before Start.
    const uint32_t white = 0xFFFFFFFFu;
    EXPECT_EQ(DrawCircle(10, 10, 5, white, kFilled), -1);
    EXPECT_STREQ(GetLastErrorText(), "DrawCircle: the engine has not started");
    Start(32);
    // NaN and infinities print as nan, inf and -inf. A fill flag other than 0 or 1 and a thickness
    // below 1 are refused.
    const RefusedCall cases[] = {
        {[&] { return DrawLine(0, 0, 5, 5, white, 0); }, "DrawLine: thickness 0 is less than 1"},
        {[&] { return DrawLine(0, NAN, 5, 5, white); }, "DrawLine: coordinate nan is not a finite number"},
        {[&] { return DrawBox(0, 0, 5, 5, white, 2); }, "DrawBox: fill flag 2 is neither kFilled (1) nor kOutline (0)"},
        {[&] { return DrawBox(0, 0, 5, 5, white, kOutline, -3); }, "DrawBox: thickness -3 is less than 1"},
        {[&] { return DrawCircle(10, 10, -1, white, kFilled); }, "DrawCircle: radius -1 is not a finite number of 0 or more"},
        {[&] { return DrawOval(10, 10, 4, INFINITY, white, kOutline); }, "DrawOval: radius inf is not a finite number of 0 or more"},
        {[&] { return DrawTriangle(0, 0, 5, 0, 0, -INFINITY, white, kFilled); }, "DrawTriangle: coordinate -inf is not a finite number"},
        {[&] { return DrawTriangle(0, 0, 5, 0, 0, 5, white, -1); }, "DrawTriangle: fill flag -1 is neither kFilled (1) nor kOutline (0)"},
    };
    for (const RefusedCall& c : cases) {
        EXPECT_EQ(c.call(), -1) << c.text;
        EXPECT_STREQ(GetLastErrorText(), c.text);
    }
    // A pixel outside the clip area is not an error.
    EXPECT_EQ(DrawPixel(-5, 3, white), 0) << "outside the clip area is no failure";
    // Huge but finite values are taken. The unchanged text on the next line shows that a call
    // which succeeds leaves the last error as it was.
    EXPECT_EQ(DrawCircle(1e30f, 5, 1e30f, white, kOutline, 1 << 30), 0);
    EXPECT_STREQ(GetLastErrorText(), "DrawTriangle: fill flag -1 is neither kFilled (1) nor kOutline (0)");
}

TEST_F(ShapeStateTest, TheNullDeviceTakesEveryShape)
{
    // The renderer is chosen from KORVEX_RENDERER during Start. Unsetting it right after leaves
    // the environment as before, and the device name shows the choice held.
    setenv("KORVEX_RENDERER", "null", 1);
    Start(32);
    unsetenv("KORVEX_RENDERER");
    ASSERT_STREQ(RenderDeviceName(), "null");
    DrawEveryShape(100, 100, GetColorCode(255, 255, 255));
    EXPECT_EQ(DrawCircle(100, 100, 50, GetColorCode(255, 255, 255), kFilled), 0);
    // The null device accepts every shape yet puts nothing in the back buffer: the filled circle's
    // centre reads 0.
    EXPECT_EQ(ReadBack()[100 * 640 + 100], 0u);
}

} // namespace
