// Full screen as a player meets it on an X server, with a window manager that honours
// the request and without one, where the game sizes the window over the screen
// itself: the window covers the screen and the whole title picture shows, as large as
// the screen allows with its aspect kept, in the middle. F11 leaves and enters full
// screen there too, and the window it leaves to can be resized and keeps its size.
#include "replay_support.h"
#include "screen_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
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

// The game on a virtual 1280 x 720 X server of its own, with openbox or without a
// window manager; every command runs in the test's folder, where the process ids are kept.
class FullScreenDisplayTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (Shell("command -v Xvfb >/dev/null && command -v xwd >/dev/null && command -v xdotool >/dev/null && "
                  "command -v xwininfo >/dev/null") != 0)
            GTEST_SKIP() << "no Xvfb or X tools";
        if (GetParam() && Shell("command -v openbox >/dev/null") != 0) GTEST_SKIP() << "no openbox";
        display_ += std::to_string(200 + (getpid() + (GetParam() ? 1 : 0)) % 500);
        ASSERT_EQ(Shell(At("{ Xvfb " + display_ + " -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 & "
                                                  "echo $! > xvfb.pid; }")),
                  0);
        started_ = true;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (GetParam()) {
            Shell(At("{ " + X() + "openbox --sm-disable >/dev/null 2>&1 & echo $! > wm.pid; }"));
            std::this_thread::sleep_for(std::chrono::seconds(2));
        }
    }
    void TearDown() override
    {
        if (started_) Shell(At("kill $(cat game.pid) $(cat wm.pid 2>/dev/null) 2>/dev/null; sleep 1; kill $(cat xvfb.pid)"));
    }

    std::string At(const std::string& command) const { return "cd " + folder_.file("") + " && " + command; }
    std::string X() const { return "DISPLAY=" + display_ + " "; }

    void StartGame(const std::string& options)
    {
        ASSERT_EQ(Shell(At("{ " + X() + "SDL_VIDEODRIVER=x11 " + VELLANTOR_EXECUTABLE + " " + options +
                           " --frames 100000 >/dev/null 2>err.txt & echo $! > game.pid; }")),
                  0);
    }

    // Polls (for up to 30 seconds) until `done` holds.
    static bool WaitFor(const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 120; ++attempt) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }

    // The title picture on the screen: a whole 4:3 picture of at least 640 x 480.
    bool PictureShown(Box* box)
    {
        int blackInside = 0, width = 0;
        if (Shell(At(X() + "xwd -root -silent -out screen.xwd 2>/dev/null")) != 0) return false;
        *box = PictureBox(ReadScreenDump(folder_.file("screen.xwd"), &width), kScreenWidth, &blackInside);
        return width == kScreenWidth && box->width() >= 640 && std::abs(box->width() * 3 - box->height() * 4) <= 8 &&
               blackInside * 100 < box->width() * box->height();
    }

    // The game's window (its id, found by its process), and its place and size.
    std::string GameWindow()
    {
        Shell(At(X() + "xdotool search --onlyvisible --pid $(cat game.pid) 2>/dev/null | head -n 1 > window.txt"));
        std::string id = ReadWholeFile(folder_.file("window.txt"));
        id.erase(std::remove(id.begin(), id.end(), '\n'), id.end());
        return id;
    }
    Box WindowBox(const std::string& window)
    {
        Shell(At(X() + "xwininfo -id " + window + " > geometry.txt 2>&1"));
        const std::string text = ReadWholeFile(folder_.file("geometry.txt"));
        const auto value = [&text](const std::string& name) {
            const size_t at = text.find(name);
            return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + name.size());
        };
        const int left = value("Absolute upper-left X:"), top = value("Absolute upper-left Y:");
        return {left, top, left + value("Width:") - 1, top + value("Height:") - 1};
    }
    bool WindowSized(const std::string& window, int width, int height)
    {
        return WaitFor([&] {
            const Box box = WindowBox(window);
            return box.width() == width && box.height() == height;
        });
    }
    void PressF11()
    {
        Shell(At(X() + "xdotool mousemove 640 360 key F11"));
    }

    ReplayFolder folder_;
    std::string display_ = ":";
    bool started_ = false;
};

TEST_P(FullScreenDisplayTest, FullScreenCoversTheScreenWithTheWholePictureCentred)
{
    StartGame("--fullscreen");
    // The title is drawn once the game has started, and a window manager may resize
    // the window after that: wait for a picture as high as the screen.
    Box box;
    const bool shown = WaitFor([&] { return PictureShown(&box) && box.height() == kScreenHeight; });
    Shell(At(X() + "xwininfo -root -tree > windows.txt 2>&1"));
    ASSERT_TRUE(shown) << "the title never filled the screen's height (last " << box.width() << "x" << box.height()
                       << "); windows:\n" << ReadWholeFile(folder_.file("windows.txt"));
    EXPECT_NEAR(box.width(), 960, 2);
    EXPECT_NEAR(box.left + box.right, kScreenWidth - 1, 2) << "centred across";
    EXPECT_NEAR(box.top + box.bottom, kScreenHeight - 1, 2) << "centred down";
    const Box window = WindowBox(GameWindow());
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.width(), kScreenWidth);
    EXPECT_EQ(window.height(), kScreenHeight);
}

TEST_P(FullScreenDisplayTest, F11TogglesAndTheWindowKeepsThePlayersSize)
{
    StartGame("--fullscreen");
    Box box;
    ASSERT_TRUE(WaitFor([&] { return PictureShown(&box) && box.height() == kScreenHeight; }));
    const std::string window = GameWindow();
    ASSERT_FALSE(window.empty());
    // Started full screen, F11 gives the screen's size as a window the player may resize.
    PressF11();
    ASSERT_TRUE(WindowSized(window, 640, 480)) << "left full screen";
    Shell(At(X() + "xprop -id " + window + " WM_NORMAL_HINTS > hints.txt 2>&1"));
    EXPECT_EQ(ReadWholeFile(folder_.file("hints.txt")).find("maximum size: 640 by 480"), std::string::npos)
        << ReadWholeFile(folder_.file("hints.txt"));
    Shell(At(X() + "xdotool windowsize " + window + " 800 600"));
    ASSERT_TRUE(WindowSized(window, 800, 600)) << "resized by the player";
    PressF11();
    ASSERT_TRUE(WindowSized(window, kScreenWidth, kScreenHeight)) << "full screen again";
    ASSERT_TRUE(WaitFor([&] { return PictureShown(&box) && box.height() == kScreenHeight; }));
    PressF11();
    EXPECT_TRUE(WindowSized(window, 800, 600)) << "the player's size is kept";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, FullScreenDisplayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Openbox" : "NoWindowManager";
                         });

} // namespace
