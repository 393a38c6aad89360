// The full-screen question as a player meets it: on an X display (a virtual one here)
// the game's own question window appears with its text, "don't ask again" is kept in
// the settings, and where no window can be shown a line on standard error says so and
// the game plays in a window. A second copy says it is not started, in a notice.
#include "screen_dump.h"
#include "test_support.h"
#include "virtual_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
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
    // The window is light grey on the black root window.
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

// Runs `command` in the background, its id in `pidFile`, its standard error in
// err.txt and its exit status, once it has ended, in status.txt.
std::string Background(const std::string& command, const std::string& pidFile)
{
    return "{ " + command + " >/dev/null 2>err.txt & echo $! > " + pidFile + "; wait $!; echo $? > status.txt; } &";
}

// Polls (for up to 20 seconds) until the process whose id is in `pidFile` shows a
// window on `display`.
bool WindowShown(const std::string& display, const std::string& pidFile)
{
    for (int attempt = 0; attempt < 80; ++attempt) {
        if (Shell("DISPLAY=" + display + " xdotool search --onlyvisible --pid $(cat " + pidFile + ") >/dev/null 2>&1") == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

// Polls (for up to 20 seconds) until `file` holds something.
std::string WaitForFile(const std::string& file)
{
    for (int attempt = 0; attempt < 80 && ReadWholeFile(file).empty(); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    return ReadWholeFile(file);
}

// The game on a virtual display of its own, answered with keys sent by xdotool.
class KeyedQuestionTest : public QuestionDisplayTest {
protected:
    void SetUp() override
    {
        if (Shell("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "no Xvfb or xdotool";
        std::filesystem::create_directory("Data");
        screen.emplace(300);
        ASSERT_TRUE(screen->started());
        // SDL's D-Bus connection on X is never closed (the engine leaves SDL itself
        // running to the end), which the leak checker of a sanitized build would make
        // the exit status.
        x = "DISPLAY=" + screen->name() + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 ";
    }

    std::optional<VirtualDisplay> screen;
    std::string x; // the environment of a program on the display
};

TEST_F(KeyedQuestionTest, DontAskAgainIsSavedAndTheNextStartDoesNotAsk)
{
    ASSERT_EQ(Shell(Background(x + VELLANTOR_EXECUTABLE + " --frames 3", "game.pid")), 0);
    ASSERT_TRUE(WindowShown(screen->name(), "game.pid")) << "the question was asked";
    // The pointer over the question gives it the keys, with no window manager to.
    Shell(x + "xdotool mousemove 400 300 key d y");
    EXPECT_EQ(WaitForFile("status.txt"), "0\n") << ReadWholeFile("err.txt");
    const std::string settings = std::string(std::getenv("XDG_CONFIG_HOME")) + "/vellantor/settings.ini";
    EXPECT_NE(ReadWholeFile(settings).find("\nfullscreen = on\n"), std::string::npos) << ReadWholeFile(settings);
    // Asked again, it would wait for an answer until the timeout.
    EXPECT_EQ(Shell("timeout 60 env " + x + VELLANTOR_EXECUTABLE + " --frames 3 >/dev/null 2>err.txt"), 0)
        << ReadWholeFile("err.txt");
}

TEST_F(KeyedQuestionTest, ASecondCopySaysSoInANoticeAndOnStandardError)
{
    ASSERT_EQ(Shell(x + VELLANTOR_EXECUTABLE + " --windowed --frames 100000 >/dev/null 2>&1 & echo $! > first.pid"), 0);
    ASSERT_TRUE(WindowShown(screen->name(), "first.pid"));
    ASSERT_EQ(Shell(Background(x + VELLANTOR_EXECUTABLE + " --windowed --frames 3", "second.pid")), 0);
    const bool noticeShown = WindowShown(screen->name(), "second.pid");
    Shell(x + "xdotool mousemove 400 300 key Return");
    const std::string status = WaitForFile("status.txt");
    Shell("kill $(cat first.pid) 2>/dev/null; sleep 1");
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(status, "255\n") << "the exit status of a game that cannot start";
    EXPECT_EQ(ReadWholeFile("err.txt"), "vellantor: Vellantor is already running\n");
}

} // namespace
