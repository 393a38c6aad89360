// Scripted runs of the real game, checked frame by frame in the state trace.
#include "replay_support.h"

#include <gtest/gtest.h>

namespace {

class ReplayTest : public testing::Test {
protected:
    ReplayFolder folder;
};

// Frames on which a bullet left the fighter (a new bullet stands at y 416 after its
// first move, the fighter being at its start height).
std::vector<int> LaunchFrames(const ReplayRun& run)
{
    std::vector<int> frames;
    for (size_t f = 0; f < run.frames.size(); ++f)
        for (const auto& shot : TraceShots(run.frames[f]))
            if (shot[2] == 416) frames.push_back(int(f));
    return frames;
}

TEST_F(ReplayTest, SameSeedAndScriptGiveTheSameTrace)
{
    const ReplayRun first = folder.Run("fly_and_fire.txt", "--seed 11 --frames 150");
    const ReplayRun second = folder.Run("fly_and_fire.txt", "--seed 11 --frames 150");
    ASSERT_EQ(first.frames.size(), 150u);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(TraceInt(first.frames[0], "f"), 0);
    EXPECT_EQ(TraceInt(first.frames[149], "f"), 149);
}

TEST_F(ReplayTest, FireStartsPastScroll10AndRepeatsEvery7thFrameWhileHeld)
{
    const ReplayRun run = folder.Run("fire.txt", "--frames 42");
    ASSERT_EQ(run.frames.size(), 42u);
    EXPECT_EQ(TraceInt(run.frames[15], "scroll_y"), 10);
    EXPECT_EQ(LaunchFrames(run), (std::vector<int>{16, 23, 30, 36}));
    const auto first = TraceShots(run.frames[16]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (std::array<int, 3>{0, 310, 416})); // centred on the fighter, 16 up
    EXPECT_EQ(TraceShots(run.frames[17])[0][2], 400);
    EXPECT_EQ(TraceInt(run.frames[39], "in_game"), 1);
    EXPECT_EQ(TraceInt(run.frames[40], "in_game"), 0); // R: back to the title
    EXPECT_EQ(TraceText(run.frames[39], "music"), "Data\\Trial.mid");
    EXPECT_EQ(TraceText(run.frames[40], "music"), ""); // R stops the stage tune
    EXPECT_EQ(TraceText(run.frames[41], "music"), "Data\\otokonoryugi.mid");
}

TEST_F(ReplayTest, MovementCancelsAndStopsAtTheScreenLimits)
{
    const ReplayRun run = folder.Run("moves.txt", "--frames 416");
    ASSERT_EQ(run.frames.size(), 416u);
    struct Case {
        int frame, x, y;
    } cases[] = {
        {15, 288, 400}, // left and right together
        {16, 283, 400}, // 5 pixels a frame
        {85, 0, 400},   {175, 0, 416}, {305, 576, 416}, {405, 576, 0},
        {415, 576, 0}, // pad up and down together
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TraceInt(run.frames[c.frame], "player_x"), c.x) << "frame " << c.frame;
        EXPECT_EQ(TraceInt(run.frames[c.frame], "player_y"), c.y) << "frame " << c.frame;
    }
}

TEST_F(ReplayTest, HiddenModeFiresEveryFrameWithTwentyBulletsAtMost)
{
    const ReplayRun run = folder.Run("rapid_fire.txt", "--frames 86");
    ASSERT_EQ(run.frames.size(), 86u);
    EXPECT_EQ(TraceInt(run.frames[5], "score"), -5000);
    EXPECT_EQ(TraceInt(run.frames[5], "rapid_fire"), 1);
    size_t most = 0;
    for (const std::string& frame : run.frames) most = std::max(most, TraceShots(frame).size());
    EXPECT_EQ(most, 20u);
    // Bullets leave from frame 16 on; the first leaves the top on its 27th move (frame
    // 43), and from then on the freed slot takes the next bullet on the next frame.
    EXPECT_EQ(TraceShots(run.frames[42]).size(), 20u);
    EXPECT_EQ(TraceShots(run.frames[43]).size(), 19u);
    EXPECT_EQ(TraceShots(run.frames[44]).front(), (std::array<int, 3>{0, 310, 416}));
}

TEST_F(ReplayTest, PauseTogglesOncePerPressOnlyPastScroll100)
{
    const ReplayRun run = folder.Run("pause.txt");
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_EQ(run.frames.size(), 133u); // Escape ended the paused game on frame 132
    struct Case {
        int frame, paused, scroll, inGame;
    } cases[] = {
        {106, 0, 101, 1}, // held since frame 6: nothing while scroll_y <= 100
        {107, 1, 101, 1}, // still held as it passes 100: toggles on that frame
        {115, 1, 101, 1}, // held: once per press
        {120, 1, 101, 1}, // released: stays paused
        {121, 0, 102, 1}, // pad Start resumes
        {125, 1, 105, 1}, {129, 1, 105, 1}, // R while paused does nothing
        {132, 1, 105, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TraceInt(run.frames[c.frame], "paused"), c.paused) << "frame " << c.frame;
        EXPECT_EQ(TraceInt(run.frames[c.frame], "scroll_y"), c.scroll) << "frame " << c.frame;
        EXPECT_EQ(TraceInt(run.frames[c.frame], "in_game"), c.inGame) << "frame " << c.frame;
    }
}

TEST_F(ReplayTest, MalformedScriptIsRefusedBeforeStartUp)
{
    const std::string script = folder.file("bad.txt");
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"5\n# fine\n\n3 k44 x9\n", "bad.txt:4: "},
        {"0 k44\n", "bad.txt:1: "},
        {"2 k256\n", "bad.txt:1: "},
        {"2 k44\n1 p0x\n", "bad.txt:2: "},
        {"k44\n", "bad.txt:1: "},
    };
    for (const Case& c : cases) {
        WriteWholeFile(script, c.text);
        const ReplayRun run = folder.Run(script);
        EXPECT_EQ(run.exitStatus, 2) << c.text;
        EXPECT_NE(run.errors.find(c.where), std::string::npos) << run.errors;
        EXPECT_TRUE(run.frames.empty());
        EXPECT_FALSE(std::filesystem::exists(folder.file("Data/score.txt"))); // the game never started
    }
}

} // namespace
