// A screen-mode change after start-up: the device is made again at the new size and
// the window follows it.
#include "graphics_test_support.h"

#include <SDL.h>

namespace {

using namespace gfxtest;

class ScreenModeTest : public GraphicsTest {};

// After start-up, switching to 800 x 600 must resize the SDL window and the screen picture, and
// log the mode-change lines in order.
TEST_F(ScreenModeTest, ModeChangeAfterStartupResizesTheWindowAndTheScreen)
{
    Start(32);
    ASSERT_EQ(SelectScreenMode(800, 600, 32, 60), 0) << log;
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    // Handle -2 reports the screen's size.
    ASSERT_EQ(GetPictureSize(-2, &width, &height), 0);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_THAT(log.lines(), ContainsLinesInOrder(std::vector<std::string>{
                                 "画面モード変更処理を開始します", "\tウインドウスタイルをウインドウモード用に変更します... 完了",
                                 "画面モード変更処理は正常に終了しました"}))
        << log;

    // Draws a white 10 x 10 square in the bottom-right corner and reads back pixel (799, 599);
    // finding white there shows the back buffer itself is 800 x 600.
    SetDrawTarget(-2);
    ClearTargetScreen();
    DrawRectangle(790, 590, 800, 600, GetColorCode(255, 255, 255), 1);
    // The rectangle waits in the draw batch until flushed, and read-back would not see it before
    // then.
    FlushDrawBatch();
    uint32_t corner = 0;
    ASSERT_TRUE(DeviceReadBackBuffer({799, 599, 800, 600}, &corner, 4));
    // The top byte is masked off, so only the colour channels are compared.
    EXPECT_EQ(corner & 0xFFFFFFu, 0xFFFFFFu);
}

} // namespace
