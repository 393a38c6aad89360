// The game program run as a player would start it, headless: from a folder holding Data
// (portable), and installed in a tree as the package lays it out, started elsewhere.
#include "graphics/image_decode.h"
#include "test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// `program` may start with environment assignments, as a shell command line does.
int RunProgram(const std::string& program, const std::string& arguments)
{
    // Both output streams go to /dev/null, so a test sees only the exit status. The line runs
    // through the shell, which is what lets `program` carry variable assignments or a leading "cd
    // … &&".
    const std::string command = program + " " + arguments + " >/dev/null 2>&1";
    // std::system returns a wait status, not the exit code, so it has to be unpacked before it can
    // be compared.
    const int status = std::system(command.c_str());
    // A run killed by a signal maps to -1, so a crash can never pass for the expected 0 or 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunGame(const std::string& arguments) { return RunProgram(VELLANTOR_EXECUTABLE, arguments); }

// Each test starts in a fresh temporary folder holding an empty Data folder, so the game runs
// portable and keeps its best score in Data/score.txt.
class GameProgramTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(folder.path() / "Data"); }
    std::string ScorePath() const { return folder.file("Data/score.txt"); }

    TemporaryFolder folder;
    // Declared after `folder` so that the folder already exists when this member is built from its
    // path.
    WorkingDirectory workingDirectory{folder.path()};
};

TEST_F(GameProgramTest, FirstRunEndsWithTheBestScoreSaved)
{
    // No score file exists before this run, so the 30-frame run has to create one holding 4000.
    EXPECT_EQ(RunGame("--windowed --frames 30"), 0);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "4000");
    EXPECT_FALSE(std::filesystem::exists(folder.file("Log.txt"))); // the game writes no log
}

TEST_F(GameProgramTest, KeepsAnExistingBestScore)
{
    // A stored score higher than any the short run reaches must survive the run unchanged.
    WriteWholeFile(ScorePath(), "31337");
    EXPECT_EQ(RunGame("--windowed --frames 5"), 0);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "31337");
}

TEST_F(GameProgramTest, SavesTheLastFrameAsAScreenshotAndGoesOnWithoutItsPictures)
{
    // Although the game is run full screen, the screenshot is expected to hold the game's 640×480
    // frame.
    EXPECT_EQ(RunGame("--fullscreen --frames 3 --screenshot shot.png"), 0);
    const std::string png = ReadWholeFile(folder.file("shot.png"));
    PixelImage image{};
    // ASSERT stops the test on a failed decode, before the size checks and the release read an
    // unfilled image.
    ASSERT_EQ(DecodeImageMemory(png.data(), png.size(), 0, &image), 0);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    ReleasePixelImage(&image);
}

TEST_F(GameProgramTest, AReplaySavesTheBestScoreOnlyWhenAsked)
{
    // A replay script feeds recorded input through --input, and --fast is passed to both runs.
    const std::string script = SourcePath("tests/replays/fire.txt");
    EXPECT_EQ(RunGame("--windowed --fast --frames 30 --input " + script), 0);
    // Only the --save-score run below is expected to produce the file, and it holds the same 4000.
    EXPECT_FALSE(fs::exists(ScorePath())); // neither made at the start nor written at the end
    EXPECT_EQ(RunGame("--windowed --fast --frames 30 --save-score --input " + script), 0);
    EXPECT_EQ(ReadWholeFile(ScorePath()), "4000");
}

TEST_F(GameProgramTest, RefusesUnknownOptions)
{
    // A missing value, a zero frame count and an unknown option each end with status 2, and none
    // of them touches the score file.
    EXPECT_EQ(RunGame("--frames"), 2);
    EXPECT_EQ(RunGame("--frames 0"), 2);
    EXPECT_EQ(RunGame("--sideways"), 2);
    EXPECT_FALSE(std::filesystem::exists(ScorePath()));
}

// The game's own executable and data in prefix/games and prefix/share/games/vellantor,
// started from a player's folder that holds no Data.
constexpr const char* kTitleFrames = "--windowed --seed 7 --frames 3 --screenshot shot.png";

// Lays out an installed tree under `prefix` and runs from `player`, a folder with no Data, unless
// a test gives it one.
class InstalledGameTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prefix.path() / "games");
        fs::create_directories(InstalledData().parent_path());
        fs::copy_file(VELLANTOR_EXECUTABLE, prefix.path() / "games/vellantor");
        // The shipped Data folder becomes the installed data.
        fs::copy(fs::path(KORVEX_SOURCE_DIR) / "Data", InstalledData(), fs::copy_options::recursive);
        // The copy may carry a score file from the source tree. Removing it lets every test see a
        // first-run score.
        fs::remove(InstalledData() / "score.txt");
    }
    // The last of three title frames as the portable game shows it with the same data.
    std::string PortableTitleFrame()
    {
        // Runs the built executable beside its own copy of the installed data. The exit status is
        // ignored, and only the screenshot's bytes are returned. The folder is removed when the
        // function returns, after the file has been read.
        TemporaryFolder portable;
        fs::copy(InstalledData(), portable.path() / "Data", fs::copy_options::recursive);
        RunProgram("cd " + portable.path().string() + " && " + VELLANTOR_EXECUTABLE, kTitleFrames);
        return ReadWholeFile(portable.file("shot.png"));
    }
    fs::path InstalledData() const { return prefix.path() / "share/games/vellantor/Data"; }
    int RunInstalled(const std::string& environment, const std::string& arguments)
    {
        // The assignments come before the executable, so the shell sets them for this one run
        // only.
        return RunProgram(environment + " " + prefix.file("games/vellantor"), arguments);
    }

    TemporaryFolder prefix;
    TemporaryFolder player;
    // Declared after `player` so it is built from a folder that already exists.
    WorkingDirectory workingDirectory{player.path()};
};

TEST_F(InstalledGameTest, ReadsTheInstalledDataAndKeepsTheBestScoreInTheUserDataFolder)
{
    struct Case {
        std::string environment;
        std::string scoreFile;
    };
    // The first case uses an absolute XDG_DATA_HOME directly. In the second, a relative
    // XDG_DATA_HOME is passed over in favour of HOME/.local/share.
    const Case cases[] = {
        {"XDG_DATA_HOME=" + player.file("xdg"), player.file("xdg/vellantor/score.txt")},
        {"HOME=" + player.file("home") + " XDG_DATA_HOME=relative",
         player.file("home/.local/share/vellantor/score.txt")},
    };
    const std::string title = PortableTitleFrame();
    // Without this check, an empty reference frame could match an empty screenshot and prove
    // nothing.
    ASSERT_FALSE(title.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        ASSERT_EQ(RunInstalled(c.environment, kTitleFrames), 0);
        EXPECT_EQ(ReadWholeFile(c.scoreFile), "4000");
        // The same options and seed 7 are used in both runs, so the bytes must be identical when
        // the same data is drawn.
        EXPECT_EQ(ReadWholeFile(player.file("shot.png")), title); // drawn from the installed data
        // The second run plays only three frames, so the higher stored score must be kept.
        WriteWholeFile(c.scoreFile, "31337");
        ASSERT_EQ(RunInstalled(c.environment, "--windowed --frames 3"), 0);
        EXPECT_EQ(ReadWholeFile(c.scoreFile), "31337");
        // Removing the screenshot makes the next case compare against a file its own run wrote.
        fs::remove(player.file("shot.png"));
    }
    EXPECT_FALSE(fs::exists(InstalledData() / "score.txt"));
    // Neither the installed data nor the player's folder gains a score file or a Data folder.
    EXPECT_FALSE(fs::exists(player.path() / "Data"));
}

TEST_F(InstalledGameTest, StartedBesideAPortableCopyItPlaysThatCopyAsAlways)
{
    fs::create_directory(player.path() / "Data");
    // A Data folder holding only Title.png is enough for the game to play that copy instead of the
    // installed data.
    fs::copy_file(InstalledData() / "Title.png", player.path() / "Data/Title.png");
    WriteWholeFile(player.file("Data/score.txt"), "12345");
    ASSERT_EQ(RunInstalled("XDG_DATA_HOME=" + player.file("xdg"), kTitleFrames), 0);
    EXPECT_EQ(ReadWholeFile(player.file("Data/score.txt")), "12345");
    const std::string frame = ReadWholeFile(player.file("shot.png"));
    EXPECT_FALSE(frame.empty());
    // The frame drawn from that partial copy differs from the one drawn with the full data.
    EXPECT_NE(frame, PortableTitleFrame()); // the title alone, without the installed background
    EXPECT_FALSE(fs::exists(player.path() / "xdg"));
}

TEST_F(InstalledGameTest, StartedInTheInstalledDataFolderItKeepsTheScoreInTheUserDataFolder)
{
    // The working directory here holds the installed Data itself. The cd and the environment share
    // one shell line, because RunInstalled cannot change directory.
    const std::string installed = InstalledData().parent_path().string();
    ASSERT_EQ(RunProgram("cd " + installed + " && XDG_DATA_HOME=" + player.file("xdg") + " " +
                             prefix.file("games/vellantor"),
                         "--windowed --frames 3"),
              0);
    EXPECT_EQ(ReadWholeFile(player.file("xdg/vellantor/score.txt")), "4000");
    EXPECT_FALSE(fs::exists(InstalledData() / "score.txt"));
}

TEST_F(InstalledGameTest, APlayersOwnDataFolderIsLeftAlone)
{
    fs::create_directory(player.path() / "Data");
    // Unlike a copy holding Title.png, a Data folder with only unrelated files is not played. The
    // frame matches the full-data frame, and the score goes to the XDG folder.
    WriteWholeFile(player.file("Data/notes.txt"), "mine");
    ASSERT_EQ(RunInstalled("XDG_DATA_HOME=" + player.file("xdg"), kTitleFrames), 0);
    EXPECT_EQ(ReadWholeFile(player.file("shot.png")), PortableTitleFrame());
    EXPECT_EQ(ReadWholeFile(player.file("xdg/vellantor/score.txt")), "4000");
    EXPECT_FALSE(fs::exists(player.path() / "Data/score.txt"));
}

} // namespace
