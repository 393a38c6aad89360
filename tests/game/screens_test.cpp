// The title's reset, start inputs and hidden mode, the HUD's extra lives and best
// score, the continue screen's choices and the ending's bonuses and roll, driven
// through the real procedures with scripted input on the headless engine (the
// continue screen's waits are skipped).
#include "frame_input.h"
#include "game_test_support.h"
#include "game_state.h"
#include "game_wait.h"
#include "replay/input_script.h"
#include "screens/continue_screen.h"
#include "screens/ending.h"
#include "screens/hud.h"
#include "screens/title_screen.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Each test drives the real screen procedures on a headless engine that has the game's pictures
// loaded. TearDown undoes SetUp's two steps in reverse order.
class ScreensTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartEngineWithGamePictures());
        // Lets the continue screen's waits return at once, so each procedure call finishes without
        // a real delay.
        SkipGameWaits(true);
    }
    void TearDown() override
    {
        SkipGameWaits(false);
        EngineShutdown();
    }

    // Holds `held` (script tokens) in frame 0.
    void Hold(const std::string& held)
    {
        // The script is one line, a run of 1 frame with the tokens held. BeginInputFrame(0) makes
        // that frame current, so the next procedure called sees the tokens as held. An empty
        // `held` gives a frame with nothing pressed.
        const std::string script = folder_.file("held.txt");
        WriteWholeFile(script, "1 " + held + "\n");
        std::string error;
        ASSERT_TRUE(LoadInputScript(script, &error)) << error;
        BeginInputFrame(0);
    }

private:
    TemporaryFolder folder_;
};

// A game left in the middle of stage 4 with its extends given.
void LeaveGameMidway()
{
    // Every field gets a value other than its starting one, so the title test can see each reset.
    // in_game 0 means the title is showing.
    in_game = 0;
    stage = 4;
    stage_timer = 77;
    stage_phase = 2;
    deco_y_a = deco_y_b = 5;
    lives = 0;
    kills = 9;
    score = 12345;
    extend_1_given = extend_2_given = 1;
    rapid_fire = 1;
    continue_screen = 1;
    player_x = player_y = 0;
    scroll_y = 200;
}

TEST_F(ScreensTest, TitleResetsEveryFrameAndStartsOnPauseFireZOrSpaceWithVForTheHiddenMode)
{
    struct Case {
        const char* held;
        int inGame, score, rapidFire;
    } cases[] = {
        {"", 0, 0, 0},          {"p0x800", 1, 0, 0}, {"p0x10", 1, 0, 0},   {"k44", 1, 0, 0},
        {"k57", 1, 0, 0},       {"p0x20", 0, 0, 0},  {"k47", 0, 0, 0},     {"k44 k47", 1, -5000, 1},
        {"p0x800 k47", 1, -5000, 1},
    };
    // The cases cover no input, the holds that start a game, two that do not, and the hidden
    // mode's pairs, which also set the score to -5000 and rapid_fire.
    for (const Case& c : cases) {
        LeaveGameMidway();
        Hold(c.held);
        RunTitleScreen();
        EXPECT_EQ(in_game, c.inGame) << c.held;
        EXPECT_EQ(score, c.score) << c.held;
        EXPECT_EQ(rapid_fire, c.rapidFire) << c.held;
        // A start sets scroll_y to 0. Otherwise the title scrolls one line from LeaveGameMidway's
        // 200, giving 201.
        EXPECT_EQ(scroll_y, c.inGame == 1 ? 0 : 201) << c.held;
        // These resets hold for every case, with or without a start, since the title clears the
        // game state on each frame it runs.
        EXPECT_EQ(stage, 1);
        EXPECT_EQ(lives, 2);
        EXPECT_EQ(kills, 0);
        EXPECT_EQ(extend_1_given + extend_2_given, 0);
        EXPECT_EQ(continue_screen, 0);
        EXPECT_EQ(stage_timer + stage_phase + deco_y_a + deco_y_b, 0);
        EXPECT_EQ(player_x, 288);
        EXPECT_EQ(player_y, 400);
    }
}

TEST_F(ScreensTest, TitleScrollWrapsAfter480)
{
    Hold("");
    // 480 still steps to 481 and only 481 wraps to 0, so the title scroll takes values 0 to 481.
    for (const auto& [before, after] : {std::pair{0, 1}, {480, 481}, {481, 0}}) {
        scroll_y = before;
        RunTitleScreen();
        EXPECT_EQ(scroll_y, after) << before;
    }
}

TEST_F(ScreensTest, HudGivesEachExtraLifeOnceAndTheBestScoreNeverFalls)
{
    stage = 1;
    lives = 1;
    best_score = 4000;
    extend_1_given = extend_2_given = 0;
    // The frames run in order on shared state: lives rise at 10000 and at 20000, once each, and
    // best_score follows the score upward only. The -5000 and 0 rows show it never falls.
    struct Frame {
        int score, lives, best;
    } frames[] = {
        {-5000, 1, 4000}, // the hidden mode's start leaves the best score
        {9999, 1, 9999},  {10000, 2, 10000}, {10000, 2, 10000},
        {0, 2, 10000},    // continued: the score falls, the best stays
        {10000, 2, 10000}, // no second life at 10000 in the same game
        {19999, 2, 19999}, {20000, 3, 20000}, {25000, 3, 25000},
    };
    for (const Frame& f : frames) {
        score = f.score;
        DrawHud();
        EXPECT_EQ(lives, f.lives) << f.score;
        EXPECT_EQ(best_score, f.best) << f.score;
    }
}

TEST_F(ScreensTest, ContinueScreenMovesTheCursorAndContinuesOrGivesUp)
{
    struct Case {
        const char* held;
        int choiceBefore, choice, inGame, continueScreen, score, lives, noContinue;
    } cases[] = {
        {"", 0, 0, 1, 1, 700, -1, 1},      {"k208", 0, 1, 1, 1, 700, -1, 1},
        {"p0x1", 0, 1, 1, 1, 700, -1, 1},  {"k200", 1, 0, 1, 1, 700, -1, 1},
        {"p0x8", 1, 0, 1, 1, 700, -1, 1},  {"k44", 0, 0, 1, 0, 0, 2, 0},   // continue
        {"p0x10", 0, 0, 1, 0, 0, 2, 0},    {"k200 k57", 1, 0, 1, 0, 0, 2, 0},
        {"k44", 1, 1, 0, 1, 700, -1, 1},   // give up: back to the title
        {"k208 p0x10", 0, 1, 0, 1, 700, -1, 1},
        {"p0x800", 0, 0, 1, 1, 700, -1, 1}, // pause does not choose
    };
    // Each case starts from the same state: a game on the continue screen with a score of 700,
    // lives -1 and no_continue set.
    for (const Case& c : cases) {
        in_game = 1;
        continue_screen = 1;
        continue_choice = c.choiceBefore;
        score = 700;
        lives = -1;
        no_continue = 1;
        Hold(c.held);
        RunContinueScreen();
        // Continuing gives a score of 0, 2 lives, no_continue 0 and closes the screen. Giving up
        // sets in_game to 0 and leaves continue_screen at 1.
        EXPECT_EQ(continue_choice, c.choice) << c.held;
        EXPECT_EQ(in_game, c.inGame) << c.held;
        EXPECT_EQ(continue_screen, c.continueScreen) << c.held;
        EXPECT_EQ(score, c.score) << c.held;
        EXPECT_EQ(lives, c.lives) << c.held;
        EXPECT_EQ(no_continue, c.noContinue) << c.held;
    }
}

TEST_F(ScreensTest, EndingAddsItsBonusesOnceThenRollsTheCreditsBackToTheTitle)
{
    struct Case {
        int lives, noContinue;
        // Traced from the cases, the frame 61 bonus is 500 for each life (3 gives 1500, -1 gives
        // -500). By frame 201, 2000 more is added only when no_continue is 1 (1500 becomes 3500).
        int afterLives, afterNoContinue; // the score after frames 61 and 201 on
    } cases[] = {
        {3, 1, 1500, 3500}, {0, 1, 0, 2000}, {2, 0, 1000, 1000}, {-1, 0, -500, -500},
    };
    for (const Case& c : cases) {
        in_game = 1;
        stage = 6;
        stage_timer = stage_phase = deco_y_b = 0;
        bonus_given_a = bonus_given_b = 0;
        lives = c.lives;
        no_continue = c.noContinue;
        score = 0;
        int frames = 0;
        // The 3000 cap ends the loop if the ending never returns to the title.
        while (in_game == 1 && frames < 3000) {
            RunEnding();
            ++frames;
            if (frames == 60) {
                EXPECT_EQ(score, 0) << c.lives;
            } else if (frames == 61) {
                EXPECT_EQ(score, c.afterLives) << c.lives;
            } else if (frames == 599) {
                // From frame 600 the roll rises one line a frame, so at the last frame, 1975,
                // deco_y_b = 479 - (1975 - 599) = -897.
                EXPECT_EQ(deco_y_b, 479); // the roll stands still until here
            } else if (frames == 600) {
                EXPECT_EQ(deco_y_b, 478);
            }
        }
        EXPECT_EQ(score, c.afterNoContinue) << c.lives;
        EXPECT_EQ(frames, 1975) << c.lives;
        EXPECT_EQ(deco_y_b, -897);
    }
}

} // namespace
