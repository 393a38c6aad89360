// The game program run as a player would start it, headless.
#include "test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

int RunGame(const std::string& arguments)
{
    const std::string command = std::string(VELLANTOR_EXECUTABLE) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GameProgramTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(folder.path() / "Data"); }
    std::string ScorePath() const { return folder.file("Data/score.txt"); }

    TemporaryFolder folder;
    WorkingDirectory workingDirectory{folder.path()};
};

TEST_F(GameProgramTest, FirstRunEndsWithTheBestScoreSaved)
{
    EXPECT_EQ(RunGame("--windowed --frames 30"), 0);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "4000");
    EXPECT_FALSE(std::filesystem::exists(folder.file("Log.txt"))); // the game writes no log
}

TEST_F(GameProgramTest, KeepsAnExistingBestScore)
{
    WriteWholeFile(ScorePath(), "31337");
    EXPECT_EQ(RunGame("--windowed --frames 5"), 0);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "31337");
}

TEST_F(GameProgramTest, RefusesUnknownOptions)
{
    EXPECT_EQ(RunGame("--frames"), 2);
    EXPECT_EQ(RunGame("--frames 0"), 2);
    EXPECT_EQ(RunGame("--sideways"), 2);
    EXPECT_FALSE(std::filesystem::exists(ScorePath()));
}

} // namespace
