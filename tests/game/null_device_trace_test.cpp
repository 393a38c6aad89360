// The whole-game replay gives the same trace on the null render device as on OpenGL:
// nothing the game decides depends on what it draws.
#include "replay_support.h"

#include <gtest/gtest.h>

namespace {

TEST(NullDeviceTraceTest, WholeGameReplayMatchesOpenGl)
{
    // A folder each: the first run's best score, saved at its end, would start the second.
    const ReplayRun drawn = ReplayFolder().Run("five_stages.txt", "--seed 7 --frames 9100", "KORVEX_RENDERER=gl");
    const ReplayRun undrawn = ReplayFolder().Run("five_stages.txt", "--seed 7 --frames 9100", "KORVEX_RENDERER=null");
    ASSERT_EQ(drawn.exitStatus, 0) << drawn.errors;
    ASSERT_EQ(undrawn.exitStatus, 0) << undrawn.errors;
    ASSERT_EQ(drawn.frames.size(), 9100u);
    ASSERT_EQ(undrawn.frames.size(), drawn.frames.size());
    for (size_t f = 0; f < drawn.frames.size(); ++f)
        ASSERT_EQ(undrawn.frames[f], drawn.frames[f]) << "frame " << f;
}

} // namespace
