// The full-screen question as a player meets it: on an X display (a virtual one here)
// the box appears with its text, and where no box can be shown a line on standard
// error says so and the game plays in a window.
#include "screen_dump.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

class QuestionDisplayTest : public testing::Test {
protected:
    TemporaryFolder folder;
    WorkingDirectory workingDirectory{folder.path()};
};

int Shell(const std::string& command) { return std::system(command.c_str()); }

TEST_F(QuestionDisplayTest, BoxAppearsOnAnXDisplay)
{
    if (Shell("command -v Xvfb >/dev/null && command -v xwd >/dev/null") != 0) GTEST_SKIP() << "no Xvfb";
    std::filesystem::create_directory("Data");
    // Appended, not "literal + temporary": g++ 12 at -O3 reports a false overlap there.
    std::string display = ":";
    display += std::to_string(200 + getpid() % 500);
    ASSERT_EQ(Shell("Xvfb " + display + " -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 & echo $! > xvfb.pid"), 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_EQ(Shell("DISPLAY=" + display + " SDL_VIDEODRIVER=x11 " + VELLANTOR_EXECUTABLE +
                    " --frames 3 >/dev/null 2>err.txt & echo $! > game.pid"),
              0);
    // The box is grey on the black root window, its text light grey.
    int light = 0, width = 0;
    for (int attempt = 0; attempt < 40 && light == 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (Shell("DISPLAY=" + display + " xwd -root -silent -out question.xwd 2>/dev/null") != 0) continue;
        for (uint32_t pixel : ReadScreenDump("question.xwd", &width)) light += (pixel & 0xFF) > 0xC0;
    }
    Shell("kill $(cat game.pid) 2>/dev/null; sleep 1; kill $(cat xvfb.pid) 2>/dev/null");
    EXPECT_GT(light, 200) << "the question's text was drawn";
    EXPECT_EQ(ReadWholeFile("err.txt").find("cannot be shown"), std::string::npos);
}

TEST_F(QuestionDisplayTest, NoDisplayIsSaidAndPlayIsWindowed)
{
    std::filesystem::create_directory("Data");
    const int status = Shell(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ") + VELLANTOR_EXECUTABLE +
                             " --frames 3 >/dev/null 2>err.txt");
    EXPECT_EQ(status, 0);
    EXPECT_NE(ReadWholeFile("err.txt").find("vellantor: the full-screen question cannot be shown on this desktop; "
                                             "playing in a window (--fullscreen or --windowed answer it)\n"),
              std::string::npos);
}

} // namespace
