// The game's window on an X display (a virtual one here), as a window manager or task
// bar reads it: the legacy name property carries the title converted, not raw UTF-8
// bytes read as Latin-1, even in the plain C locale, and the window has the game's icon.
#include "test_support.h"
#include "virtual_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

int Shell(const std::string& command) { return std::system(command.c_str()); }

class WindowNameTest : public testing::Test {
protected:
    TemporaryFolder folder;
    WorkingDirectory workingDirectory{folder.path()};
};

TEST_F(WindowNameTest, TitleAndIconAreReadableByTheWindowManager)
{
    if (Shell("command -v Xvfb >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null") != 0)
        GTEST_SKIP() << "no Xvfb or X tools";
    std::filesystem::create_directory("Data");
    std::filesystem::copy_file(SourcePath("Data/icon.png"), "Data/icon.png");
    const VirtualDisplay screen(700);
    ASSERT_TRUE(screen.started());
    const std::string& display = screen.name();
    ASSERT_EQ(Shell("DISPLAY=" + display + " SDL_VIDEODRIVER=x11 LANG=C LC_ALL=C " + VELLANTOR_EXECUTABLE +
                    " --windowed --frames 100000 >/dev/null 2>&1 & echo $! > game.pid"),
              0);
    const std::string query = "export DISPLAY=" + display + " LC_ALL=C.UTF-8; id=$(xwininfo -root -children | "
                              "grep -a 'ver1.0' | awk '{print $1}'); [ -n \"$id\" ] && xprop -id $id WM_NAME "
                              "_NET_WM_NAME > names.txt && xprop -id $id _NET_WM_ICON | head -1 > icon.txt";
    bool found = false;
    for (int attempt = 0; attempt < 80 && !found; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        found = Shell(query + " 2>/dev/null") == 0 && ReadWholeFile("icon.txt").find("Icon") != std::string::npos;
    }
    Shell("kill $(cat game.pid) 2>/dev/null; sleep 1");
    ASSERT_TRUE(found) << "the game's window appeared with an icon";
    EXPECT_EQ(ReadWholeFile("names.txt"), "WM_NAME(UTF-8) = \"Vellantor　ver1.0\"\n"
                                          "_NET_WM_NAME(UTF8_STRING) = \"Vellantor　ver1.0\"\n");
    EXPECT_EQ(ReadWholeFile("icon.txt"), "_NET_WM_ICON(CARDINAL) = \tIcon (64 x 64):\n");
}

} // namespace
