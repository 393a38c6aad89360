// Screenshots: the saved PNG holds every draw made so far, also those still waiting
// in the batch.
#include "graphics_test_support.h"
#include "image_test_support.h"

namespace {

using namespace gfxtest;

class ScreenshotTest : public GraphicsTest {};

TEST_F(ScreenshotTest, SavedFrameHoldsTheDrawsNotYetFlushed)
{
    Start(32);
    const int picture = MakePicture(16, 16, false, [](int, int) { return 0xFF20C040u; });
    ASSERT_NE(picture, -1);
    ASSERT_EQ(DrawPicture(100, 50, picture, 0), 0);
    ASSERT_EQ(SaveScreenshot("shot.png"), 0);
    imagetest::OwnedImage shot;
    const std::string file = ReadWholeFile(folder.file("shot.png"));
    ASSERT_EQ(DecodeImageMemory(file.data(), file.size(), 0, shot.get()), 0);
    ASSERT_EQ(shot->width, 640);
    const imagetest::Rgba drawn = imagetest::PixelAt(shot, 108, 58);
    EXPECT_EQ(drawn.r, 0x20);
    EXPECT_EQ(drawn.g, 0xC0);
    EXPECT_EQ(drawn.b, 0x40);
    EXPECT_EQ(imagetest::PixelAt(shot, 99, 58).g, 0);
}

} // namespace
