// One scripted game through all five stages (the whole game of
// tests/replays/full-game.txt, made by tools/replay_bot with seed 7, no life lost
// before the ending), checked in its trace: every timeline
// step at its clock value, the bosses armed with their fields, each result screen's
// bonuses added once, what each stage change clears and keeps, and the sounds and
// tunes of the run.
#include "whole_game.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FiveStagesTest : public testing::Test {
protected:
    static void SetUpTestSuite() { run_ = &WholeGameRun(); }

    static long long At(size_t f, const char* name) { return TraceInt(run_->frames.at(f), name); }
    static double Pool(size_t f, const char* pool, int i, const char* field)
    {
        return TracePoolField(run_->frames.at(f), pool, i, field);
    }
    // The frame on which the stage procedure of `stage` entered `phase`.
    static size_t PhaseStart(int stage, int phase)
    {
        for (size_t f = 1; f < run_->frames.size(); ++f)
            if (At(f, "stage") == stage && At(f, "stage_phase") == phase && At(f - 1, "stage_phase") != phase) return f;
        ADD_FAILURE() << "stage " << stage << " never reached phase " << phase;
        return 0;
    }
    static size_t StageStart(int stage)
    {
        for (size_t f = 1; f < run_->frames.size(); ++f)
            if (At(f, "stage") == stage && At(f - 1, "stage") != stage) return f;
        ADD_FAILURE() << "stage " << stage << " never began";
        return 0;
    }

    static bool Started(size_t f, const std::string& sound)
    {
        const std::vector<std::string> sounds = TraceSounds(run_->frames.at(f));
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
    // The first frame from `from` on where the pool record's field goes to `value`.
    static size_t FieldBecomes(const char* pool, int i, const char* field, double value, size_t from = 1)
    {
        for (size_t f = from; f < run_->frames.size(); ++f)
            if (Pool(f, pool, i, field) == value && Pool(f - 1, pool, i, field) != value) return f;
        ADD_FAILURE() << pool << " " << i << " " << field << " never became " << value;
        return 0;
    }

    static const ReplayRun* run_;
};

const ReplayRun* FiveStagesTest::run_ = nullptr;

TEST_F(FiveStagesTest, ReachesTheEndingWithoutLosingALife)
{
    ASSERT_EQ(run_->exitStatus, 0);
    ASSERT_GT(run_->frames.size(), 8997u);
    EXPECT_EQ(StageStart(6), 8997u);
    EXPECT_EQ(At(8997, "lives"), 4); // the two spares plus the extra lives at 10000 and 20000
    EXPECT_EQ(At(8997, "lost_life_in_game"), 0);
}

TEST_F(FiveStagesTest, EachTimelineStepRunsWhenTheClockReachesIt)
{
    const std::vector<std::vector<int>> steps = {
        {200, 220, 450, 500, 900, 1600},
        {200, 250, 350, 550, 800, 1200, 2300},
        {200, 250, 350, 550, 800, 1600, 1900, 2100},
        {200, 260, 300},
        {200},
    };
    const int resultFrom[] = {0, 0, 800, 800, 800};
    for (int stage = 1; stage <= 5; ++stage) {
        const std::vector<int>& clock = steps[size_t(stage - 1)];
        for (size_t step = 0; step < clock.size(); ++step)
            EXPECT_EQ(At(PhaseStart(stage, int(step) + 1), "stage_timer"), clock[step]) << stage << "/" << step;
        EXPECT_EQ(At(PhaseStart(stage, int(clock.size()) + 1), "stage_timer"), resultFrom[stage - 1]) << stage;
    }
}

TEST_F(FiveStagesTest, TimelinesArmTheirEnemiesWithTheirFields)
{
    const size_t j7ws = PhaseStart(1, 1);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Pool(j7ws, "j7ws", k, "active"), 1) << k;
    EXPECT_EQ(Pool(j7ws - 1, "j7ws", 0, "active"), 0);

    const size_t cars = PhaseStart(2, 1);
    EXPECT_EQ(Pool(cars, "cars", 0, "y"), 485); // armed at 490 and moved once at -5
    EXPECT_EQ(Pool(cars, "cars", 3, "pattern"), 1);
    EXPECT_EQ(Pool(cars, "cars", 3, "angle"), 3.16);
    EXPECT_EQ(Pool(cars, "cars", 4, "vy"), 1);
    EXPECT_EQ(Pool(cars, "cars", 5, "active"), 0); // not armed in this stage

    const size_t bettys = PhaseStart(3, 5);
    EXPECT_EQ(Pool(bettys, "bettys", 0, "hp"), 40);
    EXPECT_EQ(Pool(bettys, "bettys", 1, "x"), 340);
    EXPECT_EQ(Pool(bettys, "bearcats", 7, "vx"), -5);
}

TEST_F(FiveStagesTest, BossesAreArmedWithTheirFieldsAndMusicStage)
{
    const size_t p61 = PhaseStart(1, 6);
    EXPECT_EQ(At(p61, "p61_active"), 1);
    EXPECT_EQ(At(p61, "p61_fast"), 0);
    EXPECT_EQ(At(p61, "p61_hp"), 40);

    const size_t lb = PhaseStart(2, 7);
    EXPECT_EQ(At(lb, "lb_active"), 1);
    for (const char* pool : {"launchers", "deck_guns"})
        for (int k = 0; k < 2; ++k) EXPECT_EQ(Pool(lb, pool, k, "active"), 1) << pool << k;

    const size_t b29 = PhaseStart(3, 8);
    EXPECT_EQ(At(b29, "b29_hp"), 200);
    EXPECT_EQ(TraceDouble(run_->frames[b29], "b29_vx"), -1);
    EXPECT_EQ(TraceDouble(run_->frames[b29], "b29_x"), 250);

    const size_t bs = PhaseStart(4, 3);
    EXPECT_EQ(At(bs, "bs_hp"), 100);
    EXPECT_EQ(TraceDouble(run_->frames[bs], "bs_y"), -999);
    const double angles[] = {0, 0, 3.155, 3.155};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Pool(bs, "ship_turrets", k, "hp"), 30) << k;
        EXPECT_EQ(Pool(bs, "ship_turrets", k, "angle"), angles[k]) << k;
    }
    EXPECT_EQ(Pool(bs, "deck_guns", 0, "pattern"), 2);
    EXPECT_EQ(Pool(bs, "deck_guns", 1, "pattern"), 3);
    EXPECT_EQ(Pool(bs, "deck_guns", 1, "hp"), 20);

    const size_t fast = PhaseStart(5, 1);
    EXPECT_EQ(At(fast, "p61_fast"), 1);
    EXPECT_EQ(At(fast, "p61_hp"), 60);
    EXPECT_EQ(At(fast, "p61_destroyed"), 0);
}

TEST_F(FiveStagesTest, ResultBonusesAreAddedOnceAndHeldThroughTheScreen)
{
    struct Case {
        int stage, resultPhase, scoreJump, a, b, c, d;
    };
    // Boss points (when its explosion ends in the draw pass of the same frame) and the
    // bonuses: no life lost in the game, none in the stage, the force destroyed.
    const Case cases[] = {
        {1, 7, 1000 + 1000 + 800, 1, 1, 0, 0},
        {2, 8, 1000 + 1500 + 800, 1, 1, 0, 0},
        {3, 9, 2000 + 800, 1, 1, 0, 0}, // the bomber scored in the previous frame's update
        {4, 4, 3000 + 2500 + 800, 1, 1, 0, 0},
        {5, 2, 1000 + 3000 + 800 + 1000, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const size_t first = PhaseStart(c.stage, c.resultPhase);
        EXPECT_EQ(At(first, "score") - At(first - 1, "score"), c.scoreJump) << c.stage;
        const size_t end = StageStart(c.stage + 1) - 1;
        EXPECT_EQ(end - first, 199u) << c.stage; // 200 frames of result screen
        EXPECT_EQ(At(end, "score"), At(first, "score")) << c.stage;
        const char* flags[] = {"bonus_given_a", "bonus_given_b", "bonus_given_c", "bonus_given_d"};
        const int expected[] = {c.a, c.b, c.c, c.d};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(At(end, flags[i]), expected[i]) << c.stage << flags[i];
    }
}

TEST_F(FiveStagesTest, StageChangesClearTheirListAndKeepTheRest)
{
    for (int next = 2; next <= 6; ++next) {
        const size_t f = StageStart(next);
        EXPECT_EQ(At(f, "stage_timer"), 0) << next;
        EXPECT_EQ(At(f, "stage_phase"), 0) << next;
        EXPECT_EQ(At(f, "kills"), 0) << next;
        EXPECT_EQ(At(f, "bonus_given_a") + At(f, "bonus_given_b") + At(f, "bonus_given_c"), 0) << next;
    }
    EXPECT_EQ(At(StageStart(2), "scroll_y"), 0);
    const size_t third = StageStart(3);
    EXPECT_EQ(At(third, "deco_y_a"), 500);
    EXPECT_EQ(At(third, "deco_y_b"), -600);
    const size_t fifth = StageStart(5);
    EXPECT_EQ(At(fifth, "scroll_y"), At(fifth - 1, "scroll_y") + 1); // the scroll runs on into stage 5
    EXPECT_EQ(At(fifth, "ground_kills"), 2);                        // kept from stage 4 on
    EXPECT_EQ(At(StageStart(6), "ground_kills"), 2);
    EXPECT_EQ(At(StageStart(6), "scroll_y"), 0);
}

TEST_F(FiveStagesTest, SoundsAndTunesFollowTheRun)
{
    const std::string boss = "Data\\bio-sunshine.mid";
    const struct {
        size_t frame;
        std::string tune;
    } tunes[] = {
        {PhaseStart(1, 1), "Data\\Trial.mid"},
        {PhaseStart(1, 6), boss},
        {StageStart(2), ""}, // stopped at the change, the next stage's tune from the next frame
        {StageStart(2) + 1, "Data\\diver.mid"},
        {PhaseStart(2, 7), boss},
        {StageStart(3) + 1, "Data\\Mad_Broker.mid"},
        {PhaseStart(3, 8), boss},
        {StageStart(4), ""},
        {StageStart(5) - 1, ""}, // stage 4 plays a looping sound instead
        {StageStart(5) + 1, "Data\\Trial.mid"},
        {StageStart(6), ""},
        {StageStart(6) + 1, "Data\\Sunset_Sunflower.mid"},
    };
    for (const auto& c : tunes) EXPECT_EQ(TraceText(run_->frames.at(c.frame), "music"), c.tune) << c.frame;

    const struct {
        size_t frame;
        const char* sound;
    } sounds[] = {
        {FieldBecomes("j7ws", 0, "destroyed", 1), "Data\\tm2r_bom34.wav"},
        {FieldBecomes("ju87s", 0, "hp", 4), "Data\\tm2r_crash28r.wav"},
        {FieldBecomes("cars", 0, "vy", 1, StageStart(2)), "Data\\CarStopB@11.wav"},
        {FieldBecomes("cars", 0, "timer", 100, StageStart(2)), "Data\\tm2_gun000.wav"},
        {PhaseStart(2, 6), "Data\\mecha00.wav"},
        {PhaseStart(3, 1), "Data\\mecha00.wav"},
    };
    for (const auto& c : sounds) EXPECT_TRUE(Started(c.frame, c.sound)) << c.frame << " " << c.sound;
    size_t p61Down = 1;
    while (p61Down < run_->frames.size() && At(p61Down, "p61_destroyed") == 0) ++p61Down;
    EXPECT_TRUE(Started(p61Down, "Data\\bom16.wav"));
    EXPECT_FALSE(Started(p61Down, "Data\\tm2r_bom34.wav"));

    // Stage 4's looping sound starts once, on the stage clock's second frame.
    std::vector<size_t> loopStarts;
    for (size_t f = 0; f < run_->frames.size(); ++f)
        if (Started(f, "Data\\015_bio-sunshine.MP3")) loopStarts.push_back(f);
    ASSERT_EQ(loopStarts.size(), 1u);
    EXPECT_EQ(At(loopStarts[0], "stage"), 4);
    EXPECT_EQ(At(loopStarts[0], "stage_timer"), 2);
    EXPECT_EQ(At(loopStarts[0], "stage_phase"), 0);
}

} // namespace
