// The game traces the same on the null render device as on OpenGL: nothing the game
// decides depends on what it draws. The whole game is kept from the null device; its
// first stages are played again with OpenGL and compared frame by frame.
#include "whole_game.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t kDrawnFrames = 3000;

TEST(NullDeviceTraceTest, WholeGameReplayMatchesOpenGl)
{
    const ReplayRun& undrawn = WholeGameRun();
    ASSERT_EQ(undrawn.exitStatus, 0) << undrawn.errors;
    ASSERT_GE(undrawn.frames.size(), kDrawnFrames);
    const ScriptHeader header = ReadScriptHeader(ReplayFolder::ScriptPath(kWholeGameScript));
    const ReplayRun drawn = ReplayFolder().Run(
        kWholeGameScript, "--seed " + std::to_string(header.seed) + " --frames " + std::to_string(kDrawnFrames),
        "KORVEX_RENDERER=gl");
    ASSERT_EQ(drawn.exitStatus, 0) << drawn.errors;
    ASSERT_EQ(drawn.frames.size(), kDrawnFrames);
    for (size_t f = 0; f < kDrawnFrames; ++f) ASSERT_EQ(drawn.frames[f], undrawn.frames[f]) << "frame " << f;
}

} // namespace
