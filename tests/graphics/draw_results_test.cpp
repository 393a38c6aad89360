// What the draw calls return: an empty draw area answers 0 before the handle is looked
// at; otherwise an invalid handle gives -1.
#include "graphics_test_support.h"

namespace {

using namespace gfxtest;

class DrawResultsTest : public GraphicsTest {};

TEST_F(DrawResultsTest, EmptyDrawAreaAnswersZeroBeforeTheHandleIsChecked)
{
    Start(32);
    // 0x7FFF is taken as a handle that no picture here has.
    const int invalid = 0x7FFF;
    const int picture = MakePicture(8, 8, false, [](int, int) { return 0xFFFFFFFFu; });
    struct Case {
        const char* what;
        std::function<int(int handle)> draw;
    } cases[] = {
        {"DrawPicture", [](int h) { return DrawPicture(0, 0, h, 0); }},
        {"DrawPictureStretched", [](int h) { return DrawPictureStretched(0, 0, 20, 20, h, 0); }},
        {"DrawPictureRotated", [](int h) { return DrawPictureRotated(50, 50, 4, 4, 1.0, 0.5, h, 0, 0); }},
        {"DrawPictureQuad", [](int h) { return DrawPictureQuad(0, 0, 9, 0, 9, 9, 0, 9, h, 0); }},
    };
    for (const Case& c : cases) {
        // Left and right both at 10 give a draw area of zero width, so each call answers 0 even
        // with the invalid handle.
        SetClipArea(10, 10, 10, 20);
        EXPECT_EQ(c.draw(invalid), 0) << c.what << " in an empty area";
        SetClipArea(0, 0, 640, 480);
        // With the full screen again, the invalid handle gives -1 and the real picture 0.
        EXPECT_EQ(c.draw(invalid), -1) << c.what;
        EXPECT_EQ(c.draw(picture), 0) << c.what;
    }
}

} // namespace
