// The land battleship driven frame by frame through its real procedures.
#include "boss_test_support.h"
#include "bosses/land_battleship.h"

namespace {

class LandBattleshipTest : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        lb_x = 310; // inside its sway band, so it stays where it is
        lb_hp = 40;
        lb_active = 1;
    }
};

TEST_F(LandBattleshipTest, SwaysIntoItsBandAndDriftsOnWhenSinking)
{
    struct Case {
        double x, y, vx, vy;
        int destroyed;
        double vxAfter, vyAfter, xAfter, yAfter;
    };
    // Outside the band, the speed is set to 0.1 towards it on x and 1 on y before moving. From x
    // 330 and y 40 that gives 329.9 and 39. Inside the band, or once destroyed, the speed is kept
    // and the ship moves by it.
    const Case cases[] = {
        {330, 40, 0.5, 0.5, 0, -0.1, -1, 329.9, 39},  {290, -60, 0.5, 0.5, 0, 0.1, 1, 290.1, -59},
        {310, 0, 0.5, 0.5, 0, 0.5, 0.5, 310.5, 0.5}, {330, 40, 0.5, 0.5, 1, 0.5, 0.5, 330.5, 40.5},
    };
    for (const Case& c : cases) {
        // SetUp is called per case so lb_hp, lb_active and lb_x start fresh.
        SetUp();
        lb_x = c.x;
        lb_y = c.y;
        lb_vx = c.vx;
        lb_vy = c.vy;
        lb_destroyed = c.destroyed;
        UpdateLandBattleship();
        EXPECT_DOUBLE_EQ(lb_vx, c.vxAfter) << c.x;
        EXPECT_DOUBLE_EQ(lb_vy, c.vyAfter) << c.x;
        EXPECT_DOUBLE_EQ(lb_x, c.xAfter) << c.x;
        EXPECT_DOUBLE_EQ(lb_y, c.yAfter) << c.x;
    }
}

TEST_F(LandBattleshipTest, TurretAimsForFortyNineFramesThenHolds)
{
    struct Case {
        int timer, playerX;
        double angleBefore, angleAfter;
    };
    // Before timer 49, a player left of 270 sets the angle to 1, one right of 510 sets −1, and any
    // other position sets 0. From timer 49 on the angle is held, as in the cases at 49 and 120.
    const Case cases[] = {
        {0, 269, 0, 1}, {0, 270, 1, 0}, {0, 511, 0, -1}, {0, 510, 1, 0}, {48, 511, 1, -1}, {49, 511, 1, 1}, {120, 269, -1, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        lb_timer = c.timer;
        lb_turret_angle = c.angleBefore;
        player_x = c.playerX;
        UpdateLandBattleship();
        EXPECT_EQ(lb_turret_angle, c.angleAfter) << c.timer << " " << c.playerX;
    }
}

TEST_F(LandBattleshipTest, FiresFromFrameSixtyOfItsCycle)
{
    // Timer 59 becomes 60 on this update, and firing starts.
    lb_timer = 59;
    UpdateLandBattleship();
    EXPECT_EQ(lb_firing, 1);
    // Timer 199 wraps to 1 on this update, which ends the firing.
    lb_timer = 199;
    UpdateLandBattleship();
    EXPECT_EQ(lb_firing, 0);
    EXPECT_EQ(lb_timer, 1);
}

TEST_F(LandBattleshipTest, OnlyBulletsWhollyInsideTheHullHit)
{
    struct Case {
        int sx, sy;
        bool hits;
    };
    // With lb_x at 310, hits land for x 341 to 405 and y 71 to 209. One pixel further out misses,
    // and a hit takes lb_hp from 40 to 39.
    const Case cases[] = {
        {341, 100, true}, {340, 100, false}, {405, 100, true}, {406, 100, false},
        {360, 71, true},  {360, 70, false},  {360, 209, true}, {360, 210, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Shoot(c.sx, c.sy);
        UpdateLandBattleship();
        EXPECT_EQ(lb_hp, c.hits ? 39 : 40) << c.sx << "," << c.sy;
    }
}

TEST_F(LandBattleshipTest, DestructionSilencesAndRemovesItsMountedGuns)
{
    // The first two deck guns and the first two launchers are set firing, so the test can show
    // destruction stopping them.
    for (GameObject* pool : {deck_guns, launchers}) {
        for (int k = 0; k < 2; ++k) pool[k] = FiringGun();
    }
    // At zero hit points, one more hit destroys the ship.
    lb_hp = 0;
    lb_timer = 100;
    lb_firing = 1;
    Shoot(360, 100);
    UpdateLandBattleship();
    EXPECT_EQ(lb_destroyed, 1);
    EXPECT_EQ(lb_firing, 0);
    EXPECT_EQ(lb_timer, 0);
    // Destruction starts the explosion clock at 1, while firing and the cycle timer are cleared.
    EXPECT_EQ(lb_expl_timer, 1);
    for (GameObject* pool : {deck_guns, launchers}) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(pool[k].firing, 0);
            EXPECT_EQ(pool[k].timer, 0);
            EXPECT_EQ(pool[k].active, 0);
        }
    }
}

TEST_F(LandBattleshipTest, ExplosionEndsWithThousandPointsAndNoKill)
{
    lb_destroyed = 1;
    lb_expl_timer = 20;
    // An explosion at 20 is still active after this draw. The next update and draw end it.
    DrawLandBattleship();
    EXPECT_EQ(lb_active, 1);
    UpdateLandBattleship();
    DrawLandBattleship();
    EXPECT_EQ(score, 1000);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(lb_active, 0);
    EXPECT_EQ(lb_destroyed, 0);
}

TEST_F(LandBattleshipTest, ShellsWaitAtTheTurretByItsAngle)
{
    struct Case {
        double angle;
        double x0, y0, x1, y1, vx, vy;
    };
    const Case cases[] = {
        {1, 340, 200, 350, 210, -5, 6}, {-1, 380, 200, 370, 210, 5, 6}, {0, 360, 200, 380, 200, 0, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        // An inactive ship at x 300 leaves its shells waiting at the turret. The angle picks where
        // they wait and their speed: angle 1 puts shell 0 at (340, 200) and sends shell 1 off at
        // (−5, 6).
        lb_x = 300;
        lb_active = 0;
        lb_turret_angle = c.angle;
        UpdateLandBattleship();
        const GameObject* shells = land_battleship_bullets;
        EXPECT_EQ(shells[0].x, c.x0) << c.angle;
        EXPECT_EQ(shells[0].y, c.y0) << c.angle;
        EXPECT_EQ(shells[1].x, c.x1) << c.angle;
        EXPECT_EQ(shells[1].y, c.y1) << c.angle;
        EXPECT_EQ(shells[1].vx, c.vx) << c.angle;
        EXPECT_EQ(shells[1].vy, c.vy) << c.angle;
    }
}

} // namespace
