// The stage procedures driven directly where a scripted run cannot reach every case:
// each result bonus with and without lives lost, added once, and the lines the result
// screen shows for it; every stage change's list of what it clears and keeps; the
// first intro's bonus reset; the racing scroll of stage 4. The engine runs headless
// because the intros and result screens draw.
#include "boss_state.h"
#include "game_test_support.h"
#include "game_state.h"
#include "stages/result_screen.h"
#include "stages/stages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Indexed by stage number, with entry 0 unused: the stage_phase in which each stage shows its
// result screen. For example, stage 3 uses phase 9.
constexpr int kResultPhase[] = {0, 7, 8, 9, 4, 2};
// The stage_timer value at which that result screen ends. Result frames run at end - 100, and the
// stage-change test starts at end - 1 so one RunStage reaches the end.
constexpr int kResultEnd[] = {0, 200, 200, 1000, 1000, 1000};

class StageScriptTest : public testing::Test {
protected:
    // The engine is started once for the whole suite; each test and each table case only resets
    // the game globals through SetUp.
    static void SetUpTestSuite() { ASSERT_TRUE(StartEngineWithGamePictures()); }
    static void TearDownTestSuite() { EngineShutdown(); }

    void SetUp() override
    {
        score = kills = ground_kills = lost_life_in_game = lost_life_in_stage = 0;
        bonus_given_a = bonus_given_b = bonus_given_c = bonus_given_d = 0;
        scroll_y = stage_timer = stage_phase = deco_y_a = deco_y_b = 0;
        p61_active = lb_active = bs_active = b29_active = bs_destroyed = 0;
    }

    // A frame of the stage's result screen, well before its end.
    static void RunResultFrame(int stageNumber)
    {
        stage = stageNumber;
        stage_phase = kResultPhase[stageNumber];
        stage_timer = kResultEnd[stageNumber] - 100;
        // For stage 3 this runs phase 9 with the timer at 900.
        RunStage(stageNumber);
    }
};

TEST_F(StageScriptTest, ResultBonusesFollowLivesLostAndKillsAndAreAddedOnce)
{
    struct Case {
        int stage, lostInGame, lostInStage, kills, groundKills;
        int points, a, b, c, d;
    };
    // Each row gives the globals, the expected score and the expected bonus flags. Stage 1 with 28
    // kills plus the boss makes 29 of 29 and earns the third 1000. At 27 kills that bonus and its
    // c flag are missing. In these rows the c flag is set both by the all-destroyed bonus and by
    // the 3000 bonus for no kills.
    const Case cases[] = {
        {1, 0, 0, 28, 0, 1000 + 800 + 1000, 1, 1, 1, 0},
        {1, 0, 0, 27, 0, 1000 + 800, 1, 1, 0, 0},
        {1, 1, 0, 10, 0, 800, 0, 1, 0, 0},
        {1, 1, 1, 0, 0, 3000, 0, 0, 1, 0}, // the pacifist
        {2, 0, 0, 33, 4, 1500 + 800 + 1000 + 1000, 1, 1, 1, 1},
        {2, 1, 1, 5, 3, 0, 0, 0, 0, 0},
        {3, 0, 1, 39, 0, 2000 + 1000, 1, 0, 1, 0},
        {4, 0, 0, 7, 6, 2500 + 800 + 1000 + 1000, 1, 1, 1, 1},
        {4, 1, 0, 0, 4, 800 + 3000, 0, 1, 1, 0},
        {5, 1, 1, 0, 0, 1000, 0, 0, 1, 0}, // the whole force is destroyed even with no kill
        {5, 0, 0, 0, 0, 3000 + 800 + 1000, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // SetUp is called by hand so that each case starts from zeroed globals and flags.
        SetUp();
        lost_life_in_game = c.lostInGame;
        lost_life_in_stage = c.lostInStage;
        kills = c.kills;
        ground_kills = c.groundKills;
        RunResultFrame(c.stage);
        EXPECT_EQ(score, c.points) << "stage " << c.stage << " kills " << c.kills;
        // A second result frame with the same globals must leave the score unchanged, so each
        // bonus is paid only once however long the screen lasts.
        RunResultFrame(c.stage);
        EXPECT_EQ(score, c.points) << "stage " << c.stage << " kills " << c.kills << ", second frame";
        EXPECT_EQ(bonus_given_a, c.a) << c.stage;
        EXPECT_EQ(bonus_given_b, c.b) << c.stage;
        EXPECT_EQ(bonus_given_c, c.c) << c.stage;
        EXPECT_EQ(bonus_given_d, c.d) << c.stage;
    }
}

// "x,y text" for every line the result screen shows this frame.
std::vector<std::string> ShownLines(const StageScript& script)
{
    // TallyResult both builds the lines and pays the bonuses, as the test of a life lost on the
    // result screen shows. Only the first count entries are read.
    const ResultLines shown = TallyResult(script);
    std::vector<std::string> lines;
    for (int i = 0; i < shown.count; ++i) {
        const ResultLine& line = shown.line[i];
        lines.push_back(std::to_string(line.x) + "," + std::to_string(line.y) + " " + line.text);
    }
    return lines;
}

TEST_F(StageScriptTest, ResultScreenShowsTheKillsWithTheBossAndOnlyTheBonusesEarnedNow)
{
    struct Case {
        const StageScript& script;
        int lostInGame, lostInStage, kills, groundKills;
        std::vector<std::string> lines;
    };
    // The kill line counts the boss, so stage 2 with 0 kills shows 1 of 34. Each bonus keeps its
    // own y position, so a hidden line leaves a gap. In the stage 2 row, a life lost earlier in
    // the game hides the y 200 line, while the y 250 line still shows because no life was lost in
    // this stage.
    const Case cases[] = {
        {*StageRow(1), 0, 0, 28, 0,
         {"40,160 敵撃破数　29　／　29", "30,200 ここまで被撃墜なし　+1000点", "30,250 被撃墜なし　　　　　+ 800点",
          "30,300 敵部隊全滅　　　　　+1000点"}},
        {*StageRow(2), 1, 0, 0, 4,
         {"40,160 敵撃破数　1　／　34", "30,250 被撃墜なし　　　　　+ 800点", "30,300 平和主義者　　　　　+3000点",
          "30,350 全砲塔破壊　　　　　+1000点"}},
        {*StageRow(3), 0, 1, 38, 0, {"40,160 敵撃破数　39　／　40", "30,200 ここまで被撃墜なし　+2000点"}},
        {*StageRow(4), 1, 1, 3, 5, {"40,160 敵撃破数　4　／　8　"}},
        {*StageRow(5), 1, 1, 0, 0, {"40,160 敵撃破数　1　／　1　", "30,300 敵部隊全滅　　　　　+1000点"}},
    };
    for (const Case& c : cases) {
        SetUp();
        lost_life_in_game = c.lostInGame;
        lost_life_in_stage = c.lostInStage;
        kills = c.kills;
        ground_kills = c.groundKills;
        EXPECT_EQ(ShownLines(c.script), c.lines) << c.lines[0];
    }
}

TEST_F(StageScriptTest, LifeLostOnTheResultScreenHidesTheNoLossLinesButKeepsTheirPoints)
{
    kills = 5;
    EXPECT_EQ(ShownLines(*StageRow(1)).size(), 3u);
    EXPECT_EQ(score, 1000 + 800);
    // The first tally paid 1800 and showed three lines. After both loss flags are set, only the
    // kill line shows, but the points already paid stay in the score.
    lost_life_in_game = lost_life_in_stage = 1;
    EXPECT_EQ(ShownLines(*StageRow(1)), std::vector<std::string>{"40,160 敵撃破数　6　／　29"});
    EXPECT_EQ(score, 1000 + 800);
}

TEST_F(StageScriptTest, EachStageChangeClearsItsListAndKeepsTheRest)
{
    struct Case {
        int from;
        int scroll, groundKills, lostInStage, a, d, decoA, decoB;
    };
    // Rows list what survives each change. Only the change from stage 4 keeps scroll_y, moved once
    // from 77 to 78. Ground kills survive the changes from stages 2, 4 and 5. lost_life_in_stage
    // survives only the change from stage 5, and bonus d only the change from stage 3. The change
    // from stage 2 sets its own decoration positions.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, 5, 6},
        {2, 0, 4, 0, 0, 0, 500, -600},
        {3, 0, 0, 0, 0, 1, 4, 0}, // its formation moved on the last frame and is held at 0
        {4, 78, 4, 0, 0, 0, 5, 6},
        {5, 0, 4, 1, 0, 0, 5, 6},
    };
    for (const Case& c : cases) {
        SetUp();
        stage = c.from;
        stage_phase = kResultPhase[c.from];
        // One frame before the result screen ends, so this single RunStage makes the change.
        stage_timer = kResultEnd[c.from] - 1;
        scroll_y = 77;
        kills = 9;
        ground_kills = 4;
        lost_life_in_stage = 1;
        bonus_given_a = bonus_given_b = bonus_given_c = bonus_given_d = 1;
        deco_y_a = 5;
        deco_y_b = 6;
        RunStage(c.from);
        EXPECT_EQ(stage, c.from + 1);
        EXPECT_EQ(stage_timer, 0) << c.from;
        EXPECT_EQ(stage_phase, 0) << c.from;
        EXPECT_EQ(kills, 0) << c.from;
        EXPECT_EQ(scroll_y, c.scroll) << c.from;
        EXPECT_EQ(ground_kills, c.groundKills) << c.from;
        EXPECT_EQ(lost_life_in_stage, c.lostInStage) << c.from;
        EXPECT_EQ(bonus_given_a, c.a) << c.from;
        // Bonuses b and c are cleared by every stage change.
        EXPECT_EQ(bonus_given_b + bonus_given_c, 0) << c.from;
        EXPECT_EQ(bonus_given_d, c.d) << c.from;
        EXPECT_EQ(deco_y_a, c.decoA) << c.from;
        EXPECT_EQ(deco_y_b, c.decoB) << c.from;
    }
}

TEST_F(StageScriptTest, FirstStageIntroClearsTheNoLossBonusFlags)
{
    stage = 1;
    stage_timer = 10;
    bonus_given_a = bonus_given_b = bonus_given_c = 1;
    // The intro of stage 1 clears bonuses a and b but leaves c at 1.
    RunStage(1);
    EXPECT_EQ(bonus_given_a, 0);
    EXPECT_EQ(bonus_given_b, 0);
    EXPECT_EQ(bonus_given_c, 1);
}

TEST_F(StageScriptTest, BackgroundRacesWhileTheBattleshipSinksAndOnItsResultScreen)
{
    stage = 4;
    stage_phase = 3;
    stage_timer = 500;
    scroll_y = 100;
    bs_active = 1;
    bs_destroyed = 1;
    // While the battleship sinks, the scroll moves by 4 per frame: 100 to 104.
    RunStage(4);
    EXPECT_EQ(scroll_y, 104);
    bs_active = 0;
    bs_destroyed = 0;
    RunStage(4); // the boss is gone: 3 more at once, and 3 for the result frame
    EXPECT_EQ(scroll_y, 111);
    EXPECT_EQ(stage_phase, 4);
    // The result phase starts 200 frames before kResultEnd[4].
    EXPECT_EQ(stage_timer, 800);
    RunStage(4);
    // On the result screen the scroll keeps moving by 4 per frame: 111 to 115.
    EXPECT_EQ(scroll_y, 115);
}

TEST_F(StageScriptTest, BossIsArmedOnlyWhenItsClockValueIsReached)
{
    stage = 1;
    stage_phase = 5;
    stage_timer = 1598;
    // Starting from 1598, the first frame leaves p61_active at 0. The second arms it and moves the
    // phase to 6.
    RunStage(1);
    EXPECT_EQ(p61_active, 0);
    RunStage(1);
    EXPECT_EQ(p61_active, 1);
    EXPECT_EQ(stage_phase, 6);
    RunStage(1); // still fighting: the phase waits
    EXPECT_EQ(stage_phase, 6);
}

} // namespace
