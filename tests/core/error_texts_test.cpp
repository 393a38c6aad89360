// The error texts of the core and desktop calls that fail: each names the call, the
// path or value and the reason; a call that succeeds leaves the text as it was.
#include "../graphics/graphics_test_support.h"
#include "test_support.h"

#include <korvex/core.h>
#include <korvex/desktop.h>

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The eleven failing cases run in order, and each failure overwrites the last text. The success at
// the end therefore checks that the text from the final case, EngineAskYesNo, is still there.
TEST(ErrorTextsTest, EachFailingCoreAndDesktopCallSaysWhy)
{
    TemporaryFolder folder;
    // The cases use relative paths such as taken.txt, so they depend on the working directory
    // being set to the scratch folder here.
    WorkingDirectory inside{folder.path()};
    // taken.txt is a plain file. Creating it fails with File exists, entering it fails with Not a
    // directory, and so does making a folder below it.
    std::ofstream("taken.txt") << "x";
    const struct {
        std::function<int()> call;
        const char* text;
    } cases[] = {
        {[] { return EngineCreateEmptyFile("taken.txt"); }, "EngineCreateEmptyFile: cannot make taken.txt: File exists"},
        {[] { return EngineCreateEmptyFile("none/new.txt"); },
         "EngineCreateEmptyFile: cannot make none/new.txt: No such file or directory"},
        {[] { return EngineCreateEmptyFile(nullptr); }, "EngineCreateEmptyFile: no path given"},
        {[] { return EngineSetWorkingFolder("none"); }, "EngineSetWorkingFolder: cannot enter none: No such file or directory"},
        {[] { return EngineSetWorkingFolder("taken.txt"); }, "EngineSetWorkingFolder: cannot enter taken.txt: Not a directory"},
        {[] { return EngineSetWorkingFolder(nullptr); }, "EngineSetWorkingFolder: no path given"},
        {[] { return EngineCreateFolders("taken.txt/below"); },
         "EngineCreateFolders: cannot make taken.txt/below: Not a directory"},
        {[] { return EngineCreateFolders(nullptr); }, "EngineCreateFolders: no path given"},
        {[] { return SetWindowIconPicture("icon.png"); }, "SetWindowIconPicture: the engine has not started"},
        {[] { return SetWindowIconPicture(nullptr); }, "SetWindowIconPicture: no path given"},
        {[] { return EngineAskYesNo("Korvex", "Play?"); }, "EngineAskYesNo: no question can be shown on this desktop"},
    };
    for (const auto& c : cases) {
        // Clearing before each call means the compared text can only have come from that call.
        ClearLastErrorText();
        // The expected text is streamed into the failure message, so a failing return value names
        // its case.
        EXPECT_EQ(c.call(), -1) << c.text;
        EXPECT_STREQ(GetLastErrorText(), c.text);
    }
    // This call succeeds, and nothing was cleared after the last case, so the text must still be
    // the EngineAskYesNo one.
    EXPECT_EQ(EngineCreateFolders("made/below"), 0);
    EXPECT_STREQ(GetLastErrorText(), "EngineAskYesNo: no question can be shown on this desktop")
        << "success leaves the text";
}

class WindowIconErrorTest : public gfxtest::GraphicsTest {};

TEST_F(WindowIconErrorTest, AnIconThatCannotBeUsedSaysWhy)
{
    // Once the engine has started, SetWindowIconPicture gets past the not-started check seen in
    // the first test and fails on the file itself.
    Start(32);
    std::ofstream("words.png") << "not a picture";
    // 1025 is one pixel wider than the 1024 limit named in the expected text; the height of 2 is
    // well within it.
    gfxtest::WriteBmp24("wide.bmp", 1025, 2, [](int, int) { return 0xFF00FF00u; });
    gfxtest::WriteBmp24("small.bmp", 16, 16, [](int, int) { return 0xFF00FF00u; });
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"none.png", "SetWindowIconPicture: cannot read none.png: no such file"},
        {"words.png",
         "SetWindowIconPicture: cannot read words.png: not a picture format the engine decodes, or a damaged file"},
        {"wide.bmp", "SetWindowIconPicture: wide.bmp is 1025 x 2 pixels, more than 1024 x 1024"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SetWindowIconPicture(c.path), -1) << c.path;
        EXPECT_STREQ(GetLastErrorText(), c.text);
    }
    // Cleared here so that the empty text after the 16 x 16 icon shows that a success writes no
    // text of its own.
    ClearLastErrorText();
    EXPECT_EQ(SetWindowIconPicture("small.bmp"), 0);
    EXPECT_STREQ(GetLastErrorText(), "");
}

} // namespace
