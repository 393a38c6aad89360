/*
 * Tests reading and writing the best score kept in Data/score.txt, each test run inside a fresh
 * temporary folder that is made the working directory. The game is handed the backslash path
 * "Data\\score.txt" while the tests check the slash path, and its messages print "Data/score.txt",
 * so the two name the same file. Failures are injected through SetScoreFileOpener and
 * PlatformSetFileWriteFault; each is reset to nullptr in the same test so later tests get normal
 * file access.
 */
#include "score_file.h"

#include "platform/platform_file_io.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

class ScoreFileTest : public testing::Test {
protected:
    // Only the Data folder is made here; the score file is left absent so each test chooses what
    // stands at its path.
    void SetUp() override { std::filesystem::create_directory(folder.path() / "Data"); }
    std::string ScorePath() const { return folder.file("Data/score.txt"); }

    TemporaryFolder folder;
    // Must stay declared after folder: members are built in declaration order, so folder.path() is
    // ready when this is built, and this is torn down before the folder is.
    WorkingDirectory workingDirectory{folder.path()};
};

TEST_F(ScoreFileTest, ReadsWhatTheFileHolds)
{
    // The cases show leading blanks skipped, trailing words ignored, text or a leading byte-order
    // mark read as 0, and values past int clamped to 2147483647 and -2147483648. The lowest is
    // written -2147483647 - 1 so the expression stays an int.
    struct Case {
        const char* contents;
        int expected;
    } cases[] = {
        {"12345", 12345},
        {"  \n 77 trailing words", 77},
        {"-5000", -5000},
        {"", 0},
        {"garbage", 0},
        {"\xEF\xBB\xBF" "900", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        WriteWholeFile(ScorePath(), c.contents);
        EXPECT_EQ(ReadBestScore("Data\\score.txt"), c.expected) << '"' << c.contents << '"';
    }
}

TEST_F(ScoreFileTest, MissingFileGives4000AndIsCreatedEmpty)
{
    // An absent file reads as 4000, and reading it leaves an empty file behind.
    EXPECT_EQ(ReadBestScore("Data\\score.txt"), 4000);
    EXPECT_TRUE(std::filesystem::exists(ScorePath()));
    EXPECT_EQ(ReadWholeFile(ScorePath()), "");
}

// Has fopen's shape and fails every open with EACCES, so a read meets a permission error without
// any file modes being changed.
std::FILE* RefuseAsWithoutPermission(const char*, const char*)
{
    errno = EACCES;
    return nullptr;
}

TEST_F(ScoreFileTest, UnreadableFileIsNeverReplacedAndSaidOnce)
{
    WriteWholeFile(ScorePath(), "8000");
    SetScoreFileOpener(RefuseAsWithoutPermission);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadBestScore("Data\\score.txt"), 4000);
    WriteBestScore("Data\\score.txt", 5000);
    const std::string said = testing::internal::GetCapturedStderr();
    // Reset before the checks, so any failing expectation cannot leave the refusing opener in
    // place for other tests.
    SetScoreFileOpener(nullptr);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "8000");
    // One message covers both calls: the write that follows the failed read says nothing more and
    // leaves 8000 in place.
    EXPECT_EQ(said, "Data/score.txt cannot be read (Permission denied): "
                    "the best score is not loaded and will not be saved.\n");
}

TEST_F(ScoreFileTest, FolderInPlaceOfTheFileIsKept)
{
    // A folder at the score path makes the read fall back to 4000, and the write must not remove
    // it.
    std::filesystem::create_directory(ScorePath());
    EXPECT_EQ(ReadBestScore("Data\\score.txt"), 4000);
    WriteBestScore("Data\\score.txt", 5000);
    EXPECT_TRUE(std::filesystem::is_directory(ScorePath()));
}

TEST_F(ScoreFileTest, WritesDigitsOnlyAndReplacesAtomically)
{
    WriteWholeFile(ScorePath(), "100");
    WriteBestScore("Data\\score.txt", 123456);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "123456");
    WriteBestScore("Data\\score.txt", -5000);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "-5000");
    // Only score.txt may remain, so any temporary file used for the replacement must be renamed
    // into place or removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "Data"))
        EXPECT_EQ(entry.path().filename(), "score.txt"); // no temporary file left behind
}

TEST_F(ScoreFileTest, FailedWriteKeepsTheOldScoreAndSaysWhy)
{
    WriteWholeFile(ScorePath(), "8000");
    // A full disk, met when the new score is written out.
    PlatformSetFileWriteFault([](FileWriteStep step) { return step == FileWriteStep::Write ? ENOSPC : 0; });
    testing::internal::CaptureStderr();
    WriteBestScore("Data\\score.txt", 9000);
    const std::string said = testing::internal::GetCapturedStderr();
    PlatformSetFileWriteFault(nullptr);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "8000");
    EXPECT_EQ(said, "vellantor: the best score 9000 was not saved: cannot write Data/score.txt: No space left on device\n");
    // With the hook cleared the next save succeeds, so a failed write does not stop later ones.
    WriteBestScore("Data\\score.txt", 9500);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "9500");
}

TEST_F(ScoreFileTest, ALinkNamedLikeTheScoreIsReplacedNotWrittenThrough)
{
    const std::string target = folder.file("elsewhere.txt");
    WriteWholeFile(target, "keep");
    // score.txt is a symbolic link to a file outside Data; saving must put a plain file at the
    // link's path and leave the target holding "keep".
    std::filesystem::create_symlink(target, ScorePath());
    WriteBestScore("Data\\score.txt", 42);
    EXPECT_EQ(ReadWholeFile(target), "keep");
    EXPECT_EQ(ReadWholeFile(ScorePath()), "42");
}

} // namespace

namespace {

// Whether a score can be kept is decided by the nearest folder on its path that exists:
// the folders under it are made when the score is saved.
TEST_F(ScoreFileTest, CanBeWrittenWhereTheNearestExistingFolderTakesFiles)
{
    // A plain file, so no folders can be made under it.
    WriteWholeFile(folder.file("plain"), "not a folder");
    struct Case {
        std::string path;
        bool writable;
    } cases[] = {
        {"Data\\score.txt", true},
        {folder.file("xdg/vellantor/score.txt"), true},
        {folder.file("plain/vellantor/score.txt"), false},
    };
    // For the xdg path, neither xdg nor xdg/vellantor exists; the nearest existing folder is the
    // temporary folder, which takes files, so the path counts as writable.
    for (const Case& c : cases) EXPECT_EQ(ScoreFileWritable(c.path.c_str()), c.writable) << c.path;
}

} // namespace
