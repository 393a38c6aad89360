// The one path every whole file the engine and the game write goes through (scores,
// settings, screenshots): whatever step fails, or wherever the process dies, the file
// holds its old contents or the whole new ones, and the reason is told in plain words.
#include "platform/platform_file_io.h"
#include "test_support.h"

#include <korvex/core.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

FileWriteStep failingStep;
int failingError;

int FailOneStep(FileWriteStep step) { return step == failingStep ? failingError : 0; }
int DieAtOneStep(FileWriteStep step)
{
    if (step == failingStep) _exit(9);
    return 0;
}

class AtomicWriteTest : public testing::Test {
protected:
    void SetUp() override { WriteWholeFile(Target(), "old score 4000"); }
    void TearDown() override { PlatformSetFileWriteFault(nullptr); }
    std::string Target() const { return folder.file("score.txt"); }
    // The folder holds the target alone: no temporary file was left behind.
    void ExpectNoOtherFile() const
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path(), fs::path(Target())) << "left behind";
    }

    TemporaryFolder folder;
};

constexpr FileWriteStep kSteps[] = {FileWriteStep::Open, FileWriteStep::Write, FileWriteStep::Sync,
                                    FileWriteStep::Close, FileWriteStep::Rename};
constexpr const char* kStepNames[] = {"open", "write", "sync", "close", "rename"};

TEST_F(AtomicWriteTest, AFailedStepKeepsTheOldFileAndSaysWhy)
{
    const struct {
        int error;
        const char* reason;
    } errors[] = {{ENOSPC, "No space left on device"},
                  {EIO, "Input/output error"},
                  {EACCES, "Permission denied"},
                  {EROFS, "Read-only file system"}};
    PlatformSetFileWriteFault(FailOneStep);
    for (size_t step = 0; step < std::size(kSteps); ++step) {
        for (const auto& error : errors) {
            failingStep = kSteps[step];
            failingError = error.error;
            const std::string what = std::string(kStepNames[step]) + ", " + error.reason;
            EXPECT_EQ(EngineWriteFileAtomically(Target().c_str(), "new score 12345", 15), -1) << what;
            EXPECT_EQ(ReadWholeFile(Target()), "old score 4000") << what;
            EXPECT_EQ(GetLastErrorText(), "cannot write " + Target() + ": " + error.reason) << what;
            ExpectNoOtherFile();
        }
    }
    PlatformSetFileWriteFault(nullptr);
    ASSERT_EQ(EngineWriteFileAtomically(Target().c_str(), "new score 12345", 15), 0);
    EXPECT_EQ(ReadWholeFile(Target()), "new score 12345");
}

// A process killed at any step of a write leaves the old file or the whole new one.
TEST_F(AtomicWriteTest, AProcessKilledAtAnyStepLeavesTheOldFileOrTheNewOne)
{
    for (size_t step = 0; step < std::size(kSteps); ++step) {
        failingStep = kSteps[step];
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            PlatformSetFileWriteFault(DieAtOneStep);
            EngineWriteFileAtomically(Target().c_str(), "new score 12345", 15);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << kStepNames[step];
        EXPECT_EQ(ReadWholeFile(Target()), "old score 4000") << kStepNames[step];
    }
}

// A real file system that is full: a small tmpfs, filled to the last block.
TEST_F(AtomicWriteTest, AFullDiskKeepsTheOldFile)
{
    const fs::path disk = folder.path() / "disk";
    fs::create_directory(disk);
    if (mount("korvex-test", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << ")";
    const std::string score = (disk / "score.txt").string();
    WriteWholeFile(score, "old score 4000");
    {
        std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
    }
    const std::string large(16384, '7');
    EXPECT_EQ(EngineWriteFileAtomically(score.c_str(), large.data(), large.size()), -1);
    EXPECT_EQ(ReadWholeFile(score), "old score 4000");
    EXPECT_EQ(GetLastErrorText(), "cannot write " + score + ": No space left on device");
    EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 2);
    umount2(disk.c_str(), MNT_DETACH);
}

} // namespace
