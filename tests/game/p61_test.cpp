// The twin-boom fighter driven frame by frame through its real procedures.
#include "boss_test_support.h"
#include "bosses/p61.h"

namespace {

// Each case starts from the fighter at (100,100) with 40 hit points and active, so expected
// positions are offsets from 100 and expected hit points count down from 40.
class P61Test : public BossTest {
protected:
    void SetUp() override
    {
        BossTest::SetUp();
        p61_x = p61_y = 100;
        p61_hp = 40;
        p61_active = 1;
    }
};

TEST_F(P61Test, SteersTowardsThePlayerAtItsSpeed)
{
    struct Case {
        int fast, playerX, playerY;
        double x, y;
    };
    // The fighter steps one unit per axis towards the player when slow and two when fast: from
    // (100,100), fast, with the player at (0,400), it ends at (98,102).
    const Case cases[] = {
        {0, 300, 400, 101, 101}, {1, 300, 400, 102, 102}, {0, 0, 0, 99, 99}, {1, 0, 400, 98, 102},
        {0, 100, 300, 101, 101}, // level with the player counts as "not beyond"
    };
    for (const Case& c : cases) {
        // SetUp runs again for each case so that no case's movement, hits or timers carry into the
        // next.
        SetUp();
        p61_fast = c.fast;
        player_x = c.playerX;
        player_y = c.playerY;
        UpdateP61();
        EXPECT_EQ(p61_x, c.x) << c.fast << " " << c.playerX;
        EXPECT_EQ(p61_y, c.y) << c.fast << " " << c.playerX;
    }
}

TEST_F(P61Test, MovesEightyNineFramesThenHoversAndFiresFromFrameHundred)
{
    struct Case {
        int timer, firing;
        bool moves;
        int firingAfter, timerAfter;
    };
    // Each case is one update: from 88 it still moves and the timer reads 89, from 89 it stays
    // put, from 99 the guns start as the timer reaches 100, and from 199 with the guns on it wraps
    // to 1 and stops them.
    const Case cases[] = {
        {0, 0, true, 0, 1}, {88, 0, true, 0, 89}, {89, 0, false, 0, 90}, {99, 0, false, 1, 100}, {199, 1, false, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        p61_timer = c.timer;
        p61_firing = c.firing;
        UpdateP61();
        EXPECT_EQ(p61_x, c.moves ? 101 : 100) << c.timer;
        EXPECT_EQ(p61_firing, c.firingAfter) << c.timer;
        EXPECT_EQ(p61_timer, c.timerAfter) << c.timer;
    }
}

TEST_F(P61Test, HitBoxEdgesAreStrict)
{
    struct Case {
        int dx, dy;
        bool hits;
    };
    // A shot hits only when -20 < dx < 90 and -20 < dy < 80 from the corner, costing one point and
    // freeing shot slot 0.
    const Case cases[] = {
        {89, 40, true}, {90, 40, false}, {-19, 40, true}, {-20, 40, false},
        {40, 79, true}, {40, 80, false}, {40, 0, false},  {40, -19, true}, {40, -20, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // A timer of 150 keeps the fighter at (100,100), so every shot offset is measured from a
        // fixed corner.
        p61_timer = 150; // hovering
        Shoot(100 + c.dx, 100 + c.dy);
        UpdateP61();
        EXPECT_EQ(p61_hp, c.hits ? 39 : 40) << c.dx << "," << c.dy;
        EXPECT_EQ(shot_active[0], c.hits ? 0 : 1) << c.dx << "," << c.dy;
    }
}

TEST_F(P61Test, FortyHitPointsTakeFortyOneHitsAndTheLastStopsItsGuns)
{
    p61_timer = 150;
    for (int hit = 1; hit <= 40; ++hit) {
        Shoot(130, 150);
        UpdateP61();
        ASSERT_EQ(p61_destroyed, 0) << hit;
    }
    EXPECT_EQ(p61_hp, 0);
    EXPECT_EQ(p61_firing, 1);
    // Hit points must pass below zero before the fighter counts as destroyed, so the 41st hit
    // leaves -1.
    Shoot(130, 150);
    UpdateP61();
    EXPECT_EQ(p61_destroyed, 1);
    EXPECT_EQ(p61_hp, -1);
    EXPECT_EQ(p61_timer, 0);
    EXPECT_EQ(p61_firing, 0);
    EXPECT_EQ(p61_expl_timer, 1);
}

TEST_F(P61Test, RammingDownsThePlayerAndCostsOneHitEvenWhileExploding)
{
    struct Case {
        int hp, destroyed, downTimer;
        int hpAfter, destroyedAfter, playerDown;
    };
    // With down_timer nonzero the ram changes neither side; otherwise it costs a point, destroys
    // the fighter at 0 and keeps subtracting once destroyed.
    const Case cases[] = {
        {40, 0, 0, 39, 0, 1}, {0, 0, 0, -1, 1, 1}, {-1, 1, 0, -2, 1, 1}, {40, 0, 3, 40, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p61_hp = c.hp;
        p61_destroyed = c.destroyed;
        p61_timer = 150;
        p61_firing = 1;
        down_timer = c.downTimer;
        player_x = 110;
        player_y = 130;
        UpdateP61();
        EXPECT_EQ(p61_hp, c.hpAfter) << c.hp;
        EXPECT_EQ(p61_destroyed, c.destroyedAfter) << c.hp;
        EXPECT_EQ(player_down, c.playerDown) << c.hp;
        EXPECT_EQ(p61_firing, 1) << c.hp; // ramming leaves the guns as they were
    }
}

TEST_F(P61Test, ExplosionEndsAfterTwentyFramesWithThousandPointsAndNoKill)
{
    p61_destroyed = 1;
    p61_expl_timer = 19;
    p61_timer = 150;
    // Two draw-then-update pairs take the explosion count from 19 past 20; the third draw leaves
    // it at 21.
    for (int frame = 0; frame < 2; ++frame) {
        DrawP61();
        UpdateP61();
    }
    DrawP61(); // the explosion frame 21
    EXPECT_EQ(score, 1000);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(p61_active, 0);
    EXPECT_EQ(p61_destroyed, 0);
    EXPECT_EQ(p61_expl_timer, 21);
}

TEST_F(P61Test, BulletsWaitOnTheFighterStraightOrFanned)
{
    p61_active = 0;
    p61_y = 200;
    // With the corner at (100,200), bullet 0 waits at x+15, y-1 and bullet 5 at x+60, y+10; the
    // upper ones head up at 5, the lower ones down.
    UpdateP61();
    EXPECT_EQ(p61_bullets[0].x, 115);
    EXPECT_EQ(p61_bullets[0].y, 199);
    EXPECT_EQ(p61_bullets[2].x, 155);
    EXPECT_EQ(p61_bullets[3].x, 110);
    EXPECT_EQ(p61_bullets[5].x, 160);
    EXPECT_EQ(p61_bullets[5].y, 210);
    EXPECT_EQ(p61_bullets[0].vx, 0);
    EXPECT_EQ(p61_bullets[0].vy, -5);
    EXPECT_EQ(p61_bullets[5].vy, 5);
    p61_fast = 1;
    // When fast, speed becomes 6 and the outer bullets angle one unit sideways, while bullet 4
    // stays straight.
    UpdateP61();
    EXPECT_EQ(p61_bullets[0].vx, -1);
    EXPECT_EQ(p61_bullets[0].vy, -6);
    EXPECT_EQ(p61_bullets[4].vx, 0);
    EXPECT_EQ(p61_bullets[5].vx, 1);
    EXPECT_EQ(p61_bullets[5].vy, 6);
}

} // namespace
