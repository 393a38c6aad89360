// Full screen as a player meets it on an X server, with a window manager that honours
// the request and without one, where the window keeps the size it was made with: the
// whole title picture shows, as large as the window allows with its aspect kept, in
// the middle of the screen.
#include "replay_support.h"
#include "screen_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 720;

int Shell(const std::string& command) { return std::system(command.c_str()); }

struct Box {
    int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1; // right and bottom inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The smallest box around every pixel that is not black, and how many of the pixels
// inside it are black.
Box PictureBox(const std::vector<uint32_t>& pixels, int width, int* blackInside)
{
    Box box;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == 0) continue;
        const int x = int(i % size_t(width)), y = int(i / size_t(width));
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    *blackInside = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) *blackInside += pixels[size_t(y) * size_t(width) + size_t(x)] == 0;
    return box;
}

class FullScreenDisplayTest : public testing::TestWithParam<bool> {};

TEST_P(FullScreenDisplayTest, TitlePictureFillsTheWindowItWasGivenCentred)
{
    const bool windowManager = GetParam();
    if (Shell("command -v Xvfb >/dev/null && command -v xwd >/dev/null") != 0) GTEST_SKIP() << "no Xvfb";
    if (windowManager && Shell("command -v openbox >/dev/null") != 0) GTEST_SKIP() << "no openbox";
    ReplayFolder folder;
    // Each command runs in the folder, and so is each process id written there.
    const std::string at = "cd " + folder.file("") + " && ";
    std::string display = ":";
    display += std::to_string(200 + (getpid() + (windowManager ? 1 : 0)) % 500);
    ASSERT_EQ(Shell(at + "{ Xvfb " + display + " -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 & echo $! > xvfb.pid; }"),
              0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (windowManager) {
        Shell(at + "{ DISPLAY=" + display + " openbox --sm-disable >/dev/null 2>&1 & echo $! > wm.pid; }");
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    ASSERT_EQ(Shell(at + "{ DISPLAY=" + display + " SDL_VIDEODRIVER=x11 " + VELLANTOR_EXECUTABLE +
                    " --fullscreen --frames 100000 >/dev/null 2>err.txt & echo $! > game.pid; }"),
              0);
    // The title is drawn once the game has started, and a window manager may resize
    // the window after that: wait for a whole 4:3 picture.
    Box box;
    int blackInside = 0, width = 0;
    const auto shown = [&] {
        return box.width() >= 640 && std::abs(box.width() * 3 - box.height() * 4) <= 8 &&
               blackInside * 100 < box.width() * box.height();
    };
    for (int attempt = 0; attempt < 120 && !shown(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (Shell(at + "DISPLAY=" + display + " xwd -root -silent -out screen.xwd 2>/dev/null") != 0) continue;
        box = PictureBox(ReadScreenDump(folder.file("screen.xwd"), &width), kScreenWidth, &blackInside);
    }
    Shell(at + "DISPLAY=" + display + " xwininfo -root -tree > windows.txt 2>&1");
    Shell(at + "kill $(cat game.pid) $(cat wm.pid 2>/dev/null) 2>/dev/null; sleep 1; kill $(cat xvfb.pid)");
    const std::string windows = ReadWholeFile(folder.file("windows.txt"));
    ASSERT_TRUE(shown()) << "the title never filled a 4:3 box of the screen (last " << box.width() << "x"
                         << box.height() << "); windows:\n" << windows;
    EXPECT_EQ(width, kScreenWidth);
    // As large as the window allows: the screen's height with a window manager, the
    // window's 640 x 480 without.
    EXPECT_EQ(box.height(), windowManager ? kScreenHeight : 480) << windows;
    EXPECT_NEAR(box.left + box.right, kScreenWidth - 1, 2) << "centred across";
    EXPECT_NEAR(box.top + box.bottom, kScreenHeight - 1, 2) << "centred down";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, FullScreenDisplayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Openbox" : "NoWindowManager";
                         });

} // namespace
