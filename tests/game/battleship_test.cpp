// The battleship driven frame by frame through its real procedures.
#include "boss_test_support.h"
#include "bosses/battleship.h"

namespace {

class BattleshipTest : public BossTest {
protected:
    // The ship is live at x 230 with 100 hit points. Each case sets y and vy, and bs_y stays 0 for
    // the hull cases.
    void SetUp() override
    {
        BossTest::SetUp();
        bs_x = 230;
        bs_hp = 100;
        bs_active = 1;
    }
};

TEST_F(BattleshipTest, CruisesBetweenItsTurnsAndCountsOnlyInItsFiringBand)
{
    struct Case {
        double y, vy;
        double vyAfter, yAfter;
        int timerAfter;
    };
    // Heading down, it turns at 180 from 181. Heading up, it turns at -670 from -671. The timer
    // counts at -299 but not at -499 or -21, so the firing band lies between those.
    const Case cases[] = {
        {181, 1, -1, 180, 0}, {-671, -1, 1, -670, 0}, {-300, 1, 1, -299, 1}, {-500, 1, 1, -499, 0}, {-20, -1, -1, -21, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        bs_y = c.y;
        bs_vy = c.vy;
        UpdateBattleship();
        EXPECT_EQ(bs_vy, c.vyAfter) << c.y;
        EXPECT_EQ(bs_y, c.yAfter) << c.y;
        EXPECT_EQ(bs_timer, c.timerAfter) << c.y;
    }
}

TEST_F(BattleshipTest, SecondaryGunsFireFromFrameSixtyOfTheirCycle)
{
    // Inside the band, timer 59 becomes 60 and the secondary guns fire. At 299 the cycle wraps,
    // firing stops, and the same update counts the timer on to 1.
    bs_y = -300;
    bs_timer = 59;
    UpdateBattleship();
    EXPECT_EQ(bs_firing, 1);
    bs_timer = 299;
    UpdateBattleship();
    EXPECT_EQ(bs_firing, 0);
    EXPECT_EQ(bs_timer, 1);
}

TEST_F(BattleshipTest, OnlyBulletsWhollyInsideTheHullHit)
{
    struct Case {
        int sx, sy;
        bool hits;
    };
    // With the ship at (230, 0), bullets from x 281 to 364 and y 491 to 669 hit. One pixel further
    // out on any side misses.
    const Case cases[] = {
        {281, 600, true}, {280, 600, false}, {364, 600, true}, {365, 600, false},
        {300, 491, true}, {300, 490, false}, {300, 669, true}, {300, 670, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Shoot(c.sx, c.sy);
        UpdateBattleship();
        EXPECT_EQ(bs_hp, c.hits ? 99 : 100) << c.sx << "," << c.sy;
    }
}

TEST_F(BattleshipTest, DestructionSilencesTheDeckGunsAndTheTwoAftTurrets)
{
    // Every gun and turret starts mid-cycle so the test can see which ones destruction resets. The
    // ship has 0 hit points, so this one hit destroys it, and turrets 2 and 3 keep their cycle.
    for (GameObject& gun : deck_guns) gun = FiringGun();
    for (GameObject& turret : ship_turrets) turret = FiringGun();
    bs_hp = 0;
    bs_firing = 1;
    Shoot(300, 600);
    UpdateBattleship();
    EXPECT_EQ(bs_destroyed, 1);
    EXPECT_EQ(bs_firing, 0);
    EXPECT_EQ(bs_timer, 0);
    const int silenced[] = {deck_guns[0].firing, deck_guns[1].firing, ship_turrets[0].firing, ship_turrets[1].firing};
    for (const int firing : silenced) EXPECT_EQ(firing, 0);
    EXPECT_EQ(ship_turrets[2].firing, 1);
    EXPECT_EQ(ship_turrets[3].timer, 77);
}

TEST_F(BattleshipTest, WreckSlidesDownAndScoresOnlyOnceBelowTheScreen)
{
    // The draw at explosion clock 21 sets the wreck sinking at 3 a frame and retires turret 3.
    // Then 127 frames take y from 100 to 100 + 127 × 3 = 481, and the 3000 points come only after
    // that last frame.
    for (GameObject& turret : ship_turrets) turret.active = 1;
    bs_destroyed = 1;
    bs_expl_timer = 21;
    bs_y = 100;
    DrawBattleship();
    EXPECT_EQ(bs_vy, 3);
    EXPECT_EQ(ship_turrets[3].active, 0);
    for (int frame = 1; frame <= 127; ++frame) {
        ASSERT_EQ(score, 0) << frame;
        UpdateBattleship();
        DrawBattleship();
    }
    EXPECT_EQ(bs_y, 481);
    EXPECT_EQ(score, 3000);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(bs_active, 0);
}

} // namespace
