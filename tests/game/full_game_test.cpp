// The whole game from the committed script tests/replays/full-game.txt: the title,
// the five stages with their bosses, the ending, the credits and the title again,
// checked in the trace. Every frame's trace line must also match the committed
// fingerprints, so any change that alters the run says where it first differs.
#include "stages/stages.h"
#include "whole_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

constexpr const char* kFingerprints = "full-game.frames";

// 64-bit FNV-1a of a trace line, as 16 hex digits.
std::string Fingerprint(const std::string& line)
{
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : line) hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)hash);
    return text;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first frame whose trace line differs from the committed one, or -1.
long long FirstDifference(const std::vector<std::string>& frames, const std::vector<std::string>& committed)
{
    for (size_t f = 0; f < frames.size() || f < committed.size(); ++f)
        if (f >= frames.size() || f >= committed.size() || Fingerprint(frames[f]) != committed[f]) return (long long)f;
    return -1;
}

// Writes this run's fingerprints where the test runs, to replace the committed ones
// when a change to the game is meant to alter the run.
std::string SaveFingerprints(const std::vector<std::string>& frames)
{
    const std::string path = std::filesystem::absolute(std::string(kFingerprints) + ".new").string();
    std::ofstream out(path);
    for (const std::string& frame : frames) out << Fingerprint(frame) << '\n';
    return path;
}

bool InStage(const std::string& frame, int stage)
{
    return TraceInt(frame, "in_game") == 1 && TraceInt(frame, "stage") == stage;
}

// The stage each boss fights in, and its active flag.
struct BossCase {
    int stage;
    const char* active;
};

constexpr BossCase kBosses[] = {
    {1, "p61_active"}, {2, "lb_active"}, {3, "b29_active"}, {4, "bs_active"}, {5, "p61_active"},
};

// Plays the game for every whole-game test of the run (ctest runs it first).
TEST(WholeGameReplay, PlaysTheScriptToItsLastFrame)
{
    const std::string script = ReplayFolder::ScriptPath(kWholeGameScript);
    const ScriptHeader header = ReadScriptHeader(script);
    ASSERT_GT(header.frames, 0) << "the first line of " << script << " must read \"# seed S frames N\"";
    PlayWholeGame();
    const ReplayRun& run = WholeGameRun();
    ASSERT_EQ(run.exitStatus, 0);
    ASSERT_EQ((long long)run.frames.size(), header.frames);
}

TEST(FullGameTest, PlaysFromTheTitleThroughEveryStageTheEndingAndTheCreditsBackToTheTitle)
{
    const ReplayRun& run = WholeGameRun();
    ASSERT_EQ(run.exitStatus, 0);
    for (int stage = 1; stage <= EndingStage(); ++stage) {
        const bool reached = std::any_of(run.frames.begin(), run.frames.end(),
                                         [&](const std::string& frame) { return InStage(frame, stage); });
        EXPECT_TRUE(reached) << "stage " << stage;
    }
    for (const BossCase& boss : kBosses) {
        const bool fought = std::any_of(run.frames.begin(), run.frames.end(), [&](const std::string& frame) {
            return InStage(frame, boss.stage) && TraceInt(frame, boss.active) == 1;
        });
        EXPECT_TRUE(fought) << boss.active << " in stage " << boss.stage;
    }

    // The frame the credits end on: the roll has passed the top and the title follows.
    const auto creditsEnd = std::find_if(run.frames.begin() + 1, run.frames.end(), [](const std::string& frame) {
        return TraceInt(frame, "stage") == EndingStage() && TraceInt(frame, "in_game") == 0;
    });
    ASSERT_NE(creditsEnd, run.frames.end()) << "the credits never ended";
    EXPECT_EQ(TraceInt(*creditsEnd, "deco_y_b"), -897);
    EXPECT_EQ(TraceInt(*creditsEnd, "score"), 24780); // -5000 to start, 4 spare fighters and no continue
    EXPECT_EQ(TraceInt(run.frames.back(), "in_game"), 0);
    EXPECT_EQ(TraceInt(run.frames.back(), "stage"), 1); // the title's reset

    // The memory dump at exit lists no live block.
    EXPECT_NE(run.errors.find("Alloc memory dump"), std::string::npos);
    EXPECT_NE(run.errors.find("Alloc num:0"), std::string::npos) << run.errors.substr(0, 2000);

    const std::vector<std::string> committed = ReadLines(ReplayFolder::ScriptPath(kFingerprints));
    const long long differs = FirstDifference(run.frames, committed);
    EXPECT_EQ(differs, -1) << "the trace first differs from the committed run at frame " << differs
                           << "; this run's fingerprints are in " << SaveFingerprints(run.frames);
}

// The player's settings change what is shown and heard, never what happens: the run
// in English, with the music off, the effects turned down and whole-number scaling
// traces as the committed one.
TEST(FullGameTest, RunIsTheSameInEnglishAtAnyVolumeAndScaling)
{
    const ScriptHeader header = ReadScriptHeader(ReplayFolder::ScriptPath(kWholeGameScript));
    ASSERT_GT(header.frames, 0);
    ReplayFolder folder;
    const ReplayRun run = folder.Run(kWholeGameScript,
                                     "--seed " + std::to_string(header.seed) + " --frames " +
                                         std::to_string(header.frames) +
                                         " --language en --music-volume 0 --effects-volume 35 --scaling whole");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const long long differs = FirstDifference(run.frames, ReadLines(ReplayFolder::ScriptPath(kFingerprints)));
    EXPECT_EQ(differs, -1) << "the trace first differs from the committed run at frame " << differs;
}

} // namespace
