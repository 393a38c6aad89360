// The pause toggle on the continue screen, which scripted runs cannot reach yet:
// the input comes from a replay script, frame by frame.
#include "frame_input.h"
#include "frame_loop.h"
#include "game_state.h"
#include "replay/input_script.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(PauseToggle, NeverOnTheContinueScreen)
{
    TemporaryFolder folder;
    const std::string script = folder.file("pause.txt");
    WriteWholeFile(script, "3 k57\n1\n1 p0x800\n");
    std::string error;
    ASSERT_TRUE(LoadInputScript(script, &error)) << error;
    scroll_y = 200;
    pause_latch = 0;
    bool paused = false;
    struct Frame {
        int continueScreen;
        bool paused;
        int latch;
    } frames[] = {
        {1, false, 0}, // held on the continue screen: nothing, latch cleared
        {1, false, 0},
        {0, true, 1},  // still held once the question is gone: toggles
        {0, true, 0},  // released
        {1, true, 0},  // pressed on the continue screen: stays paused
    };
    for (int f = 0; f < int(std::size(frames)); ++f) {
        BeginInputFrame(f);
        continue_screen = frames[f].continueScreen;
        UpdatePauseToggle(&paused);
        EXPECT_EQ(paused, frames[f].paused) << "frame " << f;
        EXPECT_EQ(pause_latch, frames[f].latch) << "frame " << f;
    }
}

} // namespace
