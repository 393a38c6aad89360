// The strategic bomber driven frame by frame through its real procedures.
#include "boss_test_support.h"
#include "bosses/b29.h"

namespace {

class B29Test : public BossTest {
protected:
    // Each case loop calls SetUp again, so every case starts from a live bomber at (100, 100) with
    // 200 hit points in the fixture's zeroed world.
    void SetUp() override
    {
        BossTest::SetUp();
        b29_x = b29_y = 100;
        b29_hp = 200;
        b29_active = 1;
    }
};

TEST_F(B29Test, SinksIntoViewHalfAPixelAFrameThenSweeps)
{
    // At y -200 the first update only sets vy to 0.5, and neither y nor x moves even though vx is
    // -1. The second update sinks it by half a pixel. From 19.5 one step reaches 20, which stops
    // the sinking, starts the sweep by vx and starts the cycle timer.
    b29_y = -200;
    b29_vx = -1;
    UpdateB29();
    EXPECT_EQ(b29_y, -200);
    EXPECT_EQ(b29_vy, 0.5);
    UpdateB29();
    EXPECT_EQ(b29_y, -199.5);
    EXPECT_EQ(b29_x, 100);
    b29_y = 19.5;
    UpdateB29();
    EXPECT_EQ(b29_y, 20);
    EXPECT_EQ(b29_vy, 0);
    EXPECT_EQ(b29_x, 99);
    EXPECT_EQ(b29_timer, 1);
}

TEST_F(B29Test, BouncesBetweenFiftyAndThreeHundredFiftyFasterWhenWorn)
{
    struct Case {
        double x, vx;
        int hp;
        double vxAfter;
    };
    // At 50.5 moving left or 349.5 moving right, the step crosses 50 or 350, and vx flips to 2 at
    // 200 hit points or to 4 at 40. At 200 there is no turn, so vx stays 1 even when worn.
    const Case cases[] = {
        {50.5, -1, 200, 2}, {50.5, -1, 40, 4}, {349.5, 1, 200, -2}, {349.5, 1, 40, -4}, {200, 1, 40, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        b29_x = c.x;
        b29_vx = c.vx;
        b29_hp = c.hp;
        UpdateB29();
        EXPECT_EQ(b29_vx, c.vxAfter) << c.x << " " << c.hp;
    }
}

TEST_F(B29Test, FiresFromFrameFortyOfItsCycle)
{
    // Timer 39 becomes 40 in the update and firing starts. At 179 the cycle wraps back to 0 in the
    // same update and firing stops.
    b29_timer = 39;
    UpdateB29();
    EXPECT_EQ(b29_firing, 1);
    b29_timer = 179;
    UpdateB29();
    EXPECT_EQ(b29_firing, 0);
    EXPECT_EQ(b29_timer, 0);
}

TEST_F(B29Test, BodyHitsThePlayerInFuselageOrWingsAlsoWhileExploding)
{
    struct Case {
        int playerX, playerY, destroyed, hp;
        int playerDown, hpAfter;
    };
    // Point (150, 150) touches the fuselage, (60, 120) touches a wing, and (60, 145) touches
    // neither. Each touch also costs the bomber a hit point, so a destroyed bomber at -1 still
    // downs the player and drops to -2.
    const Case cases[] = {
        {150, 150, 0, 200, 1, 199}, {60, 120, 0, 200, 1, 199}, {60, 145, 0, 200, 0, 200}, {150, 150, 1, -1, 1, -2},
    };
    for (const Case& c : cases) {
        SetUp();
        player_x = c.playerX;
        player_y = c.playerY;
        b29_destroyed = c.destroyed;
        b29_hp = c.hp;
        UpdateB29();
        EXPECT_EQ(player_down, c.playerDown) << c.playerX << "," << c.playerY;
        EXPECT_EQ(b29_hp, c.hpAfter) << c.playerX << "," << c.playerY;
    }
}

TEST_F(B29Test, TwoHundredHitPointsTakeTwoHundredAndOneHits)
{
    // Hit points fall from 200 to 0 without destroying the bomber. Only the 201st hit, which takes
    // it to -1, does.
    for (int hit = 1; hit <= 200; ++hit) {
        Shoot(200, 150);
        UpdateB29();
        ASSERT_EQ(b29_destroyed, 0) << hit;
    }
    Shoot(200, 150);
    UpdateB29();
    EXPECT_EQ(b29_destroyed, 1);
    EXPECT_EQ(b29_hp, -1);
    EXPECT_EQ(b29_expl_timer, 1); // the explosion starts in the same update
}

TEST_F(B29Test, ExplosionEndsInTheUpdateWithThousandPointsAndNoKill)
{
    // With the explosion clock at 20, the next update ends the explosion and adds 1000 points. It
    // leaves kills unchanged and clears both active and destroyed.
    b29_destroyed = 1;
    b29_expl_timer = 20;
    UpdateB29();
    EXPECT_EQ(score, 1000);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(b29_active, 0);
    EXPECT_EQ(b29_destroyed, 0);
}

TEST_F(B29Test, FanWaitsUnderTheNoseAndHitsFromTheLeftOfTheFighter)
{
    // One update from the fixture's start places all five bullets at (198, 170) with the fan's
    // velocities.
    UpdateB29();
    const double vx[] = {-6, -3, 0, 3, 6}, vy[] = {3, 4, 5, 4, 3};
    for (int i = 0; i < kB29BulletCount; ++i) {
        EXPECT_EQ(b29_bullets[i].x, 198);
        EXPECT_EQ(b29_bullets[i].y, 170);
        EXPECT_EQ(b29_bullets[i].vx, vx[i]);
        EXPECT_EQ(b29_bullets[i].vy, vy[i]);
    }
    struct Case {
        int dx;
        int playerDown;
    };
    // dx is the bullet's offset from player_x, 10 below player_y. Offsets -5 and 39 hit, while -20
    // and 40 miss, so the span reaches further right of player_x than left.
    const Case cases[] = {{-5, 1}, {-20, 0}, {39, 1}, {40, 0}};
    for (const Case& c : cases) {
        SetUp();
        // The bomber is inactive, but with firing set the update still checks its bullets against
        // the player.
        b29_active = 0;
        b29_firing = 1;
        for (GameObject& bullet : b29_bullets) bullet = StandingAt(-100, -100);
        b29_bullets[0] = StandingAt(player_x + c.dx, player_y + 10);
        UpdateB29();
        EXPECT_EQ(player_down, c.playerDown) << c.dx;
    }
}

} // namespace
