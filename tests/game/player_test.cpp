// The player's loss of a life, respawn and bullets, driven through the real
// procedures frame by frame (draw pass first, update pass after, as the loop does).
#include "game_state.h"
#include "player/player.h"

#include <gtest/gtest.h>

namespace {

class PlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetPlayerForNewGame();
        in_game = 1;
        stage = 1;
        lives = 2;
        continue_screen = 0;
        scroll_y = 0;
        fire_latch = 0;
    }

    static void RunFrame()
    {
        DrawPlayer();
        UpdatePlayer();
    }
};

TEST_F(PlayerTest, ShotDownExplodesRespawnsBlinkingAndCostsOneLife)
{
    player_x = 100;
    player_y = 120;
    player_down = 1;
    for (int frame = 1; frame <= 202; ++frame) {
        RunFrame();
        SCOPED_TRACE(frame);
        EXPECT_EQ(down_timer, frame <= 201 ? frame : 201);
        EXPECT_EQ(lives, 1);
        // The update tests the count before adding this frame: no fire from the
        // second frame to the 80th.
        EXPECT_EQ(fire_latch, frame >= 2 && frame <= 80 ? 1 : 0);
        // The fighter goes back to its start in the draw after the 59th frame.
        EXPECT_EQ(player_x, frame < 60 ? 100 : 288);
        EXPECT_EQ(player_down, frame <= 201 ? 1 : 0);
    }
    DrawPlayer(); // the next draw clears the count
    EXPECT_EQ(down_timer, 0);
    EXPECT_EQ(player_y, 400);
    EXPECT_EQ(lost_life_in_game, 1);
    EXPECT_EQ(lost_life_in_stage, 1);
    EXPECT_EQ(continue_screen, 0);
}

TEST_F(PlayerTest, LastLifeOpensTheContinueScreen80FramesAfterTheHit)
{
    lives = 0;
    continue_choice = 1;
    player_down = 1;
    for (int frame = 1; frame <= 79; ++frame) RunFrame();
    EXPECT_EQ(lives, -1);
    EXPECT_EQ(continue_choice, 0);
    EXPECT_EQ(continue_screen, 0);
    RunFrame();
    EXPECT_EQ(continue_screen, 1);
}

TEST_F(PlayerTest, BulletLeavingTheTopIsRemovedAndOthersFly)
{
    shot_active[0] = 1;
    shot_x[0] = 40;
    shot_y[0] = 10;
    shot_active[19] = 1;
    shot_x[19] = 60;
    shot_y[19] = 16;
    UpdatePlayer();
    EXPECT_EQ(shot_active[0], 0);
    EXPECT_EQ(shot_y[0], -6);
    EXPECT_EQ(shot_active[19], 1);
    EXPECT_EQ(shot_y[19], 0);
}

} // namespace
