// The full-screen question as a player meets it: on an X display (a virtual one here)
// the box appears with its text, and where no box can be shown a line on standard
// error says so and the game plays in a window.
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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

// The pixels of an XWD screen dump of 32-bit pixels as 0xRRGGBB, or empty.
std::vector<uint32_t> ReadScreenDump(const std::string& path, int* width)
{
    const std::string dump = ReadWholeFile(path);
    if (dump.size() < 100) return {};
    const auto field = [&dump](size_t index) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(dump[index * 4 + i]);
        return value;
    };
    const uint32_t headerSize = field(0), w = field(4), h = field(5), byteOrder = field(7), bitsPerPixel = field(11),
                   bytesPerLine = field(12), colours = field(19);
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    if (bitsPerPixel != 32 || dump.size() < start + size_t(bytesPerLine) * h) return {};
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const size_t at = start + size_t(y) * bytesPerLine + size_t(x) * 4;
            uint32_t value = 0;
            for (size_t i = 0; i < 4; ++i) {
                const uint32_t byte = uint8_t(dump[at + i]);
                value |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
            }
            pixels.push_back(value & 0xFFFFFFu);
        }
    *width = int(w);
    return pixels;
}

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
