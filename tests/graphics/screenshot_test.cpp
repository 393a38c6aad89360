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

TEST_F(ScreenshotTest, AShotThatCannotBeWrittenSaysWhy)
{
    Start(32);
    ClearLastErrorText();
    EXPECT_EQ(SaveScreenshot("missing/shot.png"), -1);
    const char* reason = "SaveScreenshot: cannot write missing/shot.png: No such file or directory";
    EXPECT_STREQ(GetLastErrorText(), reason);
    EXPECT_THAT(log.lines(), testing::Contains(reason)) << log;
    // The engine's own line stays before it.
    EXPECT_THAT(log.lines(), testing::Contains("スクリーンショット missing/shot.png を保存できませんでした")) << log;
    // The shot goes through a temporary file beside it, which never stays behind.
    ASSERT_EQ(SaveScreenshot("shot.png"), 0);
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("shot.png."), std::string::npos) << entry.path();
}

} // namespace
