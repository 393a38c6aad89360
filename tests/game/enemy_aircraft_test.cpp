// The enemy aircraft driven through their real update and draw procedures: movement
// by pattern, firing cycles and which bullets each one owns, hit boxes at their
// edges, hit points, explosions and when they score, and when each kind retires.
#include "enemies/bearcat.h"
#include "enemies/betty.h"
#include "enemies/enemy_rules.h"
#include "enemies/gekko.h"
#include "enemies/j7w.h"
#include "enemies/ju87.h"
#include "game_random.h"
#include "enemy_fixture.h"
#include "object_kinds.h"

#include <korvex/core.h>

namespace {

using EnemyAircraft = EnemyTest;

// Each step adds 1.5 to y, so -3 reaches 0 on the second update and 1.5 on the third. Until the
// J7W fires, its bullet rides at x + 23, y + 25.
TEST_F(EnemyAircraft, EvenJ7wReleasesItsAimedBulletOnItsFirstFrameOnScreenOddOneNever)
{
    Dive(j7ws[0], 100, -3, 1.5);
    Dive(j7ws[1], 200, -3, 1.5);
    UpdateJ7Ws();
    UpdateJ7Ws(); // y 0: not yet on screen
    EXPECT_EQ(j7ws[0].firing, 0);
    EXPECT_DOUBLE_EQ(j7w_bullets[0].x, 123); // riding under the plane
    EXPECT_DOUBLE_EQ(j7w_bullets[0].y, 25);
    UpdateJ7Ws(); // y 1.5
    EXPECT_DOUBLE_EQ(j7ws[0].y, 1.5);
    EXPECT_EQ(j7ws[0].firing, 1);
    EXPECT_EQ(j7ws[1].firing, 0);
    // Aimed from (125, 27) at the fighter's centre (320, 432): 3 across and 4 down.
    EXPECT_DOUBLE_EQ(j7w_bullets[0].vx, 1.3014468563186998);
    EXPECT_DOUBLE_EQ(j7w_bullets[0].vy, 3.6040066790363996);
    EXPECT_DOUBLE_EQ(j7w_bullets[0].x, 124.3014468563187);
    player_x = 0; // a fired bullet is not aimed again
    UpdateJ7Ws();
    EXPECT_DOUBLE_EQ(j7w_bullets[0].vx, 1.3014468563186998);
    // The odd J7W's bullet still rides with its plane, which is now at (200, 3).
    EXPECT_DOUBLE_EQ(j7w_bullets[1].x, 223);
    EXPECT_DOUBLE_EQ(j7w_bullets[1].y, 28);
}

// A zero offset to the aim point still gives vx 0 and vy 4.
TEST_F(EnemyAircraft, BulletAimedFromThePlayersCentreGoesStraightDown)
{
    down_timer = player_down = 1; // no ramming
    Dive(j7ws[1], 295, 403.5, 1.5);      // after its move the bullet's aim point is the centre
    UpdateJ7Ws();
    EXPECT_DOUBLE_EQ(j7w_bullets[1].vx, 0);
    EXPECT_DOUBLE_EQ(j7w_bullets[1].vy, 4);
}

// A step from 687 to 688.5 stays live. The next step reaches 690 and retires the J7W in that same
// update.
TEST_F(EnemyAircraft, J7wRetiresAtY690)
{
    Dive(j7ws[1], 100, 687, 1.5);
    UpdateJ7Ws();
    EXPECT_EQ(j7ws[1].active, 1);
    UpdateJ7Ws();
    EXPECT_DOUBLE_EQ(j7ws[1].y, 690);
    EXPECT_EQ(j7ws[1].active, 0);
}

TEST_F(EnemyAircraft, J7wHitBoxesAtTheirEdges)
{
    // The pairs step one pixel over each edge of the shot box around the plane at (100, 100). The
    // bullet's 20-pixel size lets it hit from x 81.
    ExpectShotCases({{101, 101, true}, {100, 101, false}, {149, 101, true}, {150, 101, false}, {81, 101, true},
                     {80, 101, false}, {101, 100, false}, {101, 149, true}, {101, 150, false}, {101, 81, true},
                     {101, 80, false}},
                    [] { Place(j7ws[1], 100, 100); }, UpdateJ7Ws);
    // Ramming both downs the player and destroys the J7W. The fighter's corner hits from 41 to 159
    // on each axis and misses at 40 and 160.
    struct Body {
        int px, py;
        bool hit;
    } bodies[] = {{159, 100, true}, {160, 100, false}, {41, 100, true}, {40, 100, false}, {100, 159, true},
                  {100, 160, false}, {100, 41, true},  {100, 40, false}};
    for (const Body& b : bodies) {
        SetUp();
        Place(j7ws[1], 100, 100);
        player_x = b.px;
        player_y = b.py;
        UpdateJ7Ws();
        EXPECT_EQ(player_down, b.hit ? 1 : 0) << b.px << "," << b.py;
        EXPECT_EQ(j7ws[1].destroyed, b.hit ? 1 : 0) << b.px << "," << b.py;
    }
}

TEST_F(EnemyAircraft, ShortExplosionScoresWhenItsClockPasses9)
{
    // Each loop draws and then updates, in frame order. The draw pass, not the update, scores 10
    // and counts the kill once the clock reaches 10.
    Place(j7ws[1], 100, 100);
    Shoot(0, 110, 110);
    UpdateJ7Ws();
    EXPECT_EQ(j7ws[1].expl_timer, 1); // counted on the hit frame already
    for (int frame = 2; frame <= 10; ++frame) {
        DrawJ7Ws();
        EXPECT_EQ(score, 0) << frame;
        UpdateJ7Ws();
        EXPECT_DOUBLE_EQ(j7ws[1].y, 100); // an exploding J7W stands still
    }
    DrawJ7Ws(); // clock 10
    EXPECT_EQ(score, 10);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(j7ws[1].active, 0);
    EXPECT_EQ(j7ws[1].destroyed, 0);
    EXPECT_EQ(j7ws[1].expl_timer, 10); // kept until a stage re-arms the record
}

// These are pure functions of the explosion clock, so no fixture is needed.
TEST(ExplosionFrames, ShortAndLongFrameRanges)
{
    const int quick[] = {0, 0, 0, -1, 70, 70, -1, 150, 150, -1, -1};
    for (int t = 0; t <= 10; ++t) EXPECT_EQ(QuickExplosionFrame(t), quick[t]) << t;
    // frames shown at t = 0..15: first, second, third (drawn over the others)
    const char* shown[] = {"1..", "1.3", "1.3", "1.3", "1.3", "..3", ".23", ".23",
                           ".23", ".23", "..3", "..3", "..3", "..3", "..3", "..."};
    // Each character of shown[t] stands for one long-explosion frame. Any character other than '.'
    // means that frame is drawn at clock t.
    for (int t = 0; t <= 15; ++t)
        for (int f = 0; f < kLongExplosionFrames; ++f)
            EXPECT_EQ(LongExplosionShows(f, t), shown[t][f] != '.') << "t " << t << " frame " << f;
}

TEST_F(EnemyAircraft, BearcatsTurnPastTheirPatternsLine)
{
    // Each pattern has its own turning line, crossed moving right for patterns 0, 2 and 3 and
    // moving left for pattern 1. The move this frame still uses the old vx, and only then do the
    // angle and the new velocities take effect.
    struct Case {
        int pattern;
        double x, vx;
        bool turns;
        double angle, newVx, newVy;
    } cases[] = {
        {0, 398, 5, true, 0.06, 4.72, 0.08},  {0, 390, 5, false, 0, 5, 0},
        {1, 202, -5, true, -0.06, -4.72, 0.08}, {1, 210, -5, false, 0, -5, 0},
        {2, 398, 1, true, -0.06, 1.3, 0.1},   {2, 399, 1, false, 0, 1, 0},
        {3, 398, 5, true, 0.06, 4.7, 0.1},    {3, 395, 5, false, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Place(bearcats[2], c.x, 35);
        bearcats[2].vx = c.vx;
        bearcats[2].pattern = c.pattern;
        UpdateBearcats();
        EXPECT_DOUBLE_EQ(bearcats[2].x, c.x + c.vx) << c.pattern << " at " << c.x;
        EXPECT_NEAR(bearcats[2].angle, c.angle, 1e-12) << c.pattern << " at " << c.x;
        EXPECT_NEAR(bearcats[2].vx, c.newVx, 1e-12) << c.pattern << " at " << c.x;
        EXPECT_NEAR(bearcats[2].vy, c.newVy, 1e-12) << c.pattern << " at " << c.x;
    }
}

TEST_F(EnemyAircraft, BearcatHitBoxReachesTwentyPixelsLeftAndRetiresAtY690)
{
    // From y 689, the step of 1 reaches 690, which retires the Bearcat.
    ExpectShotCases({{80, 101, false}, {81, 101, true}, {149, 101, true}, {150, 101, false}, {101, 100, false},
                     {101, 149, true}, {101, 150, false}, {101, 81, true}},
                    [] { Place(bearcats[0], 100, 100); }, UpdateBearcats);
    SetUp();
    Place(bearcats[0], 100, 689);
    bearcats[0].vy = 1;
    UpdateBearcats();
    EXPECT_EQ(bearcats[0].active, 0);
}

TEST_F(EnemyAircraft, Ju87TracksThenFiresItsOwnPairEvery200Frames)
{
    player_x = 0;
    // Ju87 3 owns bullets 6 and 7, which are two per plane and start at x + 20 and x + 25.
    Place(ju87s[3], 300, 9, 5);
    ju87s[3].vy = 2; // the first frame moves by the stage's speed
    UpdateJu87s();
    EXPECT_DOUBLE_EQ(ju87s[3].y, 11);
    EXPECT_DOUBLE_EQ(ju87s[3].vy, 0.8);
    EXPECT_EQ(ju87s[3].timer, 1);
    EXPECT_DOUBLE_EQ(ju87s[3].vx, -0.5); // towards the player
    EXPECT_DOUBLE_EQ(ju87_bullets[6].x, 320);
    EXPECT_DOUBLE_EQ(ju87_bullets[7].x, 325);
    EXPECT_DOUBLE_EQ(ju87_bullets[6].vx, -1);
    EXPECT_DOUBLE_EQ(ju87_bullets[7].vx, 1);
    EXPECT_DOUBLE_EQ(ju87_bullets[7].vy, 4);
    for (int t = 2; t <= 20; ++t) UpdateJu87s();
    EXPECT_EQ(ju87s[3].firing, 0);
    // Until the cycle reaches 21, the pair rides with the plane. After that, bullet 6 falls on its
    // own at vy 4.
    const double heldY = ju87_bullets[6].y;
    UpdateJu87s(); // timer 21
    EXPECT_EQ(ju87s[3].firing, 1);
    EXPECT_DOUBLE_EQ(ju87_bullets[6].y, heldY + 4);
    player_x = 600; // no more tracking once the cycle passes 19
    UpdateJu87s();
    EXPECT_DOUBLE_EQ(ju87s[3].vx, -0.5);
    while (ju87s[3].timer != 1) UpdateJu87s();
    EXPECT_EQ(ju87s[3].firing, 0);
    // There are 199 more frames at 0.8, which gives 11 + 199 × 0.8 = 170.2. That is when the
    // 200-frame cycle is back to 1 and firing has stopped.
    EXPECT_NEAR(ju87s[3].y, 170.2, 1e-9);
    // Every other pair rides at x 20 and 25, the same offsets from records left at x 0.
    for (int i = 0; i < kJu87BulletCount; ++i)
        if (i / 2 != 3) {
            EXPECT_DOUBLE_EQ(ju87_bullets[i].x, 20 + 5 * (i % 2)) << i;
        }
}

TEST_F(EnemyAircraft, Ju87WithFiveHitPointsTakesSixHits)
{
    // Each hit spends five random draws and removes the bullet. Five hit points fall to 0 without
    // destroying the Ju87, and the sixth hit, at -1, destroys it and clears its timer.
    Place(ju87s[0], 100, 100, 5);
    for (int hit = 1; hit <= 6; ++hit) {
        EXPECT_EQ(ju87s[0].destroyed, 0) << hit;
        const long long draws = RandomDrawCount();
        Shoot(0, 110, 110);
        UpdateJu87s();
        EXPECT_EQ(RandomDrawCount() - draws, 5); // the hit sparks
        EXPECT_EQ(shot_active[0], 0);
        EXPECT_EQ(ju87s[0].hp, 5 - hit);
    }
    EXPECT_EQ(ju87s[0].destroyed, 1);
    EXPECT_EQ(ju87s[0].timer, 0);
}

TEST_F(EnemyAircraft, ExplodingGekkoKeepsSinkingAndScoresFromTheUpdatePass)
{
    // On the hit frame the Gekko moves by both vx and vy. After that, only vy moves it: y is 100 +
    // 20 × 0.5 = 110 by clock 20, and the update with clock 21 scores 100.
    Place(gekkos[1], 200, 100, 0);
    gekkos[1].vx = 3;
    gekkos[1].vy = 0.5;
    Shoot(0, 240, 140);
    UpdateGekkos();
    EXPECT_EQ(gekkos[1].destroyed, 1);
    EXPECT_EQ(gekkos[1].expl_timer, 1);
    for (int t = 2; t <= 20; ++t) UpdateGekkos();
    EXPECT_DOUBLE_EQ(gekkos[1].x, 203); // moved across only on the hit frame
    EXPECT_DOUBLE_EQ(gekkos[1].y, 110);
    EXPECT_EQ(score, 0);
    UpdateGekkos(); // clock 21
    EXPECT_EQ(score, 100);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(gekkos[1].active, 0);
}

TEST_F(EnemyAircraft, GekkoThatSinksPast480WhileExplodingNeverScores)
{
    // Two steps of 5 take it from 470 to 480. That retires the record while it is still marked
    // destroyed, so the explosion never finishes and never scores.
    Place(gekkos[0], 200, 470, 0);
    gekkos[0].vy = 5;
    gekkos[0].destroyed = 1;
    UpdateGekkos();
    UpdateGekkos();
    EXPECT_EQ(gekkos[0].active, 0);
    EXPECT_EQ(gekkos[0].destroyed, 1);
    for (int i = 0; i < 30; ++i) UpdateGekkos();
    EXPECT_EQ(score, 0);
}

TEST_F(EnemyAircraft, GekkoCycleAimsAtFiveAndRammingCostsOneHit)
{
    // At y 0 the cycle does not count. Once vy is 1, 59 frames count it to 59 with the bullet
    // still riding at x + 40, and the 60th update fires.
    Place(gekkos[2], 296, 0, 10);
    UpdateGekkos();
    EXPECT_EQ(gekkos[2].timer, 0); // counts only below y 0
    gekkos[2].vy = 1;
    for (int t = 1; t < 60; ++t) UpdateGekkos();
    EXPECT_EQ(gekkos[2].firing, 0);
    EXPECT_DOUBLE_EQ(gekko_bullets[2].x, 336);
    // Aimed from (338, 91) at the fighter's centre (320, 432) at 5 on both axes.
    EXPECT_DOUBLE_EQ(gekko_bullets[2].vx, -0.26356268475546035);
    EXPECT_DOUBLE_EQ(gekko_bullets[2].vy, 4.993048638978443);
    UpdateGekkos();
    EXPECT_EQ(gekkos[2].firing, 1);
    // By the 150th frame the cycle wraps to 0 and firing stops.
    for (int t = 61; t <= 150; ++t) UpdateGekkos();
    EXPECT_EQ(gekkos[2].firing, 0);
    EXPECT_EQ(gekkos[2].timer, 0);

    SetUp();
    Place(gekkos[0], 100, 100, 10);
    player_x = 121; // x + 30 < player_x + 10, player_x + 20 < x + 80, y < player_y < y + 60
    player_y = 101;
    UpdateGekkos();
    EXPECT_EQ(player_down, 1);
    // A ram takes one of the Gekko's ten hit points but does not destroy it, unlike the J7W.
    EXPECT_EQ(gekkos[0].hp, 9);
    EXPECT_EQ(gekkos[0].destroyed, 0);
}

TEST_F(EnemyAircraft, GekkoShotRegionsAtTheirEdges)
{
    // The wide region (x 70..230, y 130..200), then the narrow one above it (x 130..160,
    // y 100..190).
    ExpectShotCases({{71, 131, true}, {70, 131, false}, {209, 131, true}, {210, 131, false}, {71, 130, false},
                     {71, 179, true}, {71, 180, false}, {131, 101, true}, {130, 101, false}, {139, 101, true},
                     {140, 101, false}, {131, 100, false}, {131, 169, true}},
                    [] { Place(gekkos[0], 100, 100, 10); }, UpdateGekkos);
}

TEST_F(EnemyAircraft, BettyClimbsOutUntouchableThenRunsInHoversAndLeaves)
{
    // While climbing with pattern 0, the Betty ignores a bullet inside its box and keeps all 40
    // hit points. At -150 it turns into the run-in, which is pattern 1.
    Place(bettys[1], 220, -147, 40);
    bettys[1].vy = -1;
    Shoot(0, 290, -100); // inside its box, but it is climbing out
    UpdateBettys();
    EXPECT_EQ(shot_active[0], 1);
    EXPECT_EQ(bettys[1].hp, 40);
    UpdateBettys(); // y -149
    UpdateBettys(); // y -150: the run-in starts
    EXPECT_EQ(bettys[1].pattern, 1);
    shot_active[0] = 0;
    int frames = 0;
    while (bettys[1].y < 10) {
        UpdateBettys();
        ++frames;
    }
    EXPECT_EQ(frames, 162); // one more frame up, then -151 to 10 at 1 a frame
    EXPECT_EQ(bettys[1].timer, 1); // hovering from its first frame at y 10
    EXPECT_EQ(bettys[1].firing, 0);
    for (int i = 0; i < 4; ++i) UpdateBettys();
    EXPECT_EQ(bettys[1].firing, 1); // its cycle passed 4
    // The angle field counts hover frames: 1 on arrival, plus 4, plus 696, makes 701, with vy
    // still 0.
    for (int i = 0; i < 696; ++i) UpdateBettys();
    EXPECT_DOUBLE_EQ(bettys[1].angle, 701);
    EXPECT_DOUBLE_EQ(bettys[1].vy, 0);
    UpdateBettys(); // hovering counter 701 -> 702: it leaves upwards
    EXPECT_DOUBLE_EQ(bettys[1].vy, -1);
    while (bettys[1].active == 1) UpdateBettys();
    // It retires once it is above -150, with its timer and hover count back to 0 for the next run.
    EXPECT_LT(bettys[1].y, -150);
    EXPECT_EQ(bettys[1].timer, 0);
    EXPECT_DOUBLE_EQ(bettys[1].angle, 0);
}

TEST_F(EnemyAircraft, BettyFiresThreeWayBurstsFromItsOwnBullets)
{
    // Betty 2 owns bullets 6 to 8. They ride at x + 80, y + 50, and the other pairs of three sit
    // at 80 beside records left at x 0.
    Place(bettys[2], 200, 10, 40);
    bettys[2].pattern = 1;
    bettys[2].angle = 1;
    UpdateBettys();
    EXPECT_DOUBLE_EQ(betty_bullets[6].x, 280);
    EXPECT_DOUBLE_EQ(betty_bullets[7].y, 60);
    const double vx[] = {-3, 0, 3}, vy[] = {3, 4, 3};
    for (int j = 0; j < 3; ++j) {
        EXPECT_DOUBLE_EQ(betty_bullets[6 + j].vx, vx[j]);
        EXPECT_DOUBLE_EQ(betty_bullets[6 + j].vy, vy[j]);
    }
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(betty_bullets[i].x, 80) << i;
    for (int i = 0; i < 5; ++i) UpdateBettys();
    EXPECT_EQ(bettys[2].firing, 1); // since cycle 5
    // Bullet 8 fired on the frames with cycle 5 and 6 and moved 3 each time, so it is at 280 + 2 ×
    // 3 = 286.
    EXPECT_DOUBLE_EQ(betty_bullets[8].x, 286);
}

TEST_F(EnemyAircraft, BettyTakesFortyOneHitsAndScores600)
{
    // Forty hit points reach -1 on the 41st hit. The shots cycle through bullet slots, and the
    // update with clock 21 scores the 600 points.
    Place(bettys[0], 100, 100, 40);
    bettys[0].pattern = 1;
    bettys[0].angle = 5;
    for (int hit = 1; hit <= 41; ++hit) {
        Shoot(hit % 20, 200, 150);
        UpdateBettys();
    }
    EXPECT_EQ(bettys[0].destroyed, 1);
    EXPECT_EQ(bettys[0].hp, -1);
    for (int t = 2; t <= 20; ++t) UpdateBettys();
    EXPECT_EQ(score, 0);
    UpdateBettys();
    EXPECT_EQ(score, 600);
    EXPECT_EQ(kills, 1);
}

// Seed 7 gives these numbers; the J7W and Ju87 of each pair draw in that order.
TEST_F(EnemyAircraft, NewGameResetDrawsJ7wThenJu87ForEachPair)
{
    SeedRandom(7);
    const long long before = RandomDrawCount();
    ResetObjectKindsForNewGame();
    // Sixteen draws are one x for each J7W and one for each Ju87. Every other kind starts from
    // fixed values that take no draws.
    EXPECT_EQ(RandomDrawCount() - before, 16);
    const double j7wX[] = {12, 214, 57, 160, 467, 63, 245, 20};
    const double ju87X[] = {158, 446, 482, 216, 369, 414, 366, 338};
    for (int k = 0; k < kJ7wCount; ++k) {
        EXPECT_DOUBLE_EQ(j7ws[k].x, j7wX[k]) << k;
        EXPECT_DOUBLE_EQ(ju87s[k].x, ju87X[k]) << k;
        EXPECT_DOUBLE_EQ(j7ws[k].y, -40 - 80 * k);
        EXPECT_DOUBLE_EQ(ju87s[k].y, -60 - 70 * k);
        EXPECT_EQ(ju87s[k].hp, 5);
    }
    EXPECT_DOUBLE_EQ(bearcats[3].x, 1000);
    EXPECT_DOUBLE_EQ(bearcats[7].x, -890);
    EXPECT_DOUBLE_EQ(bearcats[7].angle, -1.6);
    EXPECT_DOUBLE_EQ(gekkos[2].y, -180);
    EXPECT_EQ(gekkos[2].timer, 20);
    EXPECT_EQ(bettys[1].hp, 40);
}

} // namespace
