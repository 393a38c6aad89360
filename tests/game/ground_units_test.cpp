// Cars, deck guns, rocket launchers and main turrets driven through their real update
// and draw procedures, the mounted ones on a carrier placed by the test.
#include "enemy_fixture.h"
#include "ground/car.h"
#include "ground/deck_gun.h"
#include "ground/rocket_launcher.h"
#include "ground/ship_turret.h"
#include "object_kinds.h"
#include "sound_calls.h"

#include <string>
#include <vector>

namespace {

using GroundUnits = EnemyTest;

void DriveCar(int i, double x, double y, double vy, int pattern, double angle)
{
    // Hands position and vertical speed to Dive, then sets the pattern and angle that UpdateCars
    // reads.
    Dive(cars[i], x, y, vy);
    cars[i].pattern = pattern;
    cars[i].angle = angle;
}

// The battleship's mounts as its stage arms them: four turrets of 30 hit points, 0 and
// 1 facing down, 2 and 3 up; deck guns on mountings 2 and 3 with 20.
void MountOnBattleship()
{
    // Indexed by turret. Turrets 0 and 1 get angle 0, and 2 and 3 get kTurretFacingUp.
    const double angles[] = {0, 0, kTurretFacingUp, kTurretFacingUp};
    for (int k = 0; k < kShipTurretCount; ++k) {
        Place(ship_turrets[k], 0, 0, 30);
        ship_turrets[k].angle = angles[k];
    }
    for (int i = 0; i < kDeckGunCount; ++i) {
        Place(deck_guns[i], 0, 0, 20);
        // Gun i takes mounting 2 + i, so guns 0 and 1 stand on mountings 2 and 3.
        deck_guns[i].pattern = 2 + i;
    }
}

TEST_F(GroundUnits, CarFromBelowTurnsBrakesAndRollsBackDownUntilPast500)
{
    DriveCar(2, 150, 490, -5, 0, 0);
    for (int frame = 1; frame <= 52; ++frame) UpdateCars();
    // After 52 frames at −5 from y 490, y is 490 − 260 = 230.
    EXPECT_DOUBLE_EQ(cars[2].y, 230);
    EXPECT_DOUBLE_EQ(cars[2].angle, 2); // turning since y 245
    for (int frame = 53; frame <= 55; ++frame) UpdateCars();
    EXPECT_DOUBLE_EQ(cars[2].angle, 3.16); // seventh turning frame: facing down
    for (int frame = 56; frame <= 58; ++frame) UpdateCars();
    // After frame 58 the car is still at −5: 490 − 290 = 200.
    EXPECT_DOUBLE_EQ(cars[2].y, 200);
    EXPECT_DOUBLE_EQ(cars[2].vy, -5);
    UpdateCars();
    EXPECT_DOUBLE_EQ(cars[2].y, 195); // first frame above 200: it brakes
    EXPECT_DOUBLE_EQ(cars[2].vy, 1);
    int frame = 59;
    // Counts frames until the car deactivates. It ends on frame 365 at y 501, past 500.
    while (cars[2].active == 1) {
        UpdateCars();
        ++frame;
    }
    EXPECT_EQ(frame, 365);
    EXPECT_DOUBLE_EQ(cars[2].y, 501);
}

TEST_F(GroundUnits, CarRocketWaitsTowardsThePlayerThenFallsFasterAndFaster)
{
    DriveCar(0, 150, 100, 0, 1, 3.16);
    // Timer 98 makes the next update the cycle's 99th frame.
    cars[0].timer = 98;
    UpdateCars(); // cycle 99: held
    EXPECT_DOUBLE_EQ(car_rockets[0].x, 125);
    EXPECT_DOUBLE_EQ(car_rockets[0].y, 90);
    EXPECT_DOUBLE_EQ(car_rockets[0].vx, 0.5); // the player is right of the car
    EXPECT_DOUBLE_EQ(car_rockets[0].vy, 0.5);
    // Each update moves the rocket by its current vy and then adds 0.1. After these four steps vy
    // is 0.9. EXPECT_NEAR absorbs the rounding of the repeated 0.1 steps.
    const double fall[] = {0.5, 0.6, 0.7, 0.8};
    double y = 90;
    for (double step : fall) {
        UpdateCars();
        y += step;
        EXPECT_NEAR(car_rockets[0].y, y, 1e-12);
    }
    EXPECT_EQ(cars[0].firing, 1);
    EXPECT_NEAR(car_rockets[0].vy, 0.9, 1e-12);
}

TEST_F(GroundUnits, CarRocketHitResetsTheCarsCycle)
{
    DriveCar(1, 300, 100, 0, 1, 0);
    cars[1].timer = 120;
    cars[1].firing = 1;
    car_rockets[1] = GameObject{};
    // Places the rocket inside the player's box, so this one update scores a hit.
    car_rockets[1].x = 299; // player_x + 10 < x < player_x + 40
    car_rockets[1].y = 376; // head at 406 after the move: below player_y + 5
    UpdateCars();
    EXPECT_EQ(player_down, 1);
    EXPECT_EQ(cars[1].firing, 0);
    EXPECT_EQ(cars[1].timer, 0);
    // A hit sends the rocket back to the car plus (30, 10): 300 + 30 = 330 and 100 + 10 = 110.
    EXPECT_DOUBLE_EQ(car_rockets[1].x, 330);
    EXPECT_DOUBLE_EQ(car_rockets[1].y, 110);
}

TEST_F(GroundUnits, CarHitBoxAndScore)
{
    // Each case is a shot position and whether it should hit. The lambda places car 0 at (100,
    // 100) for every case, and UpdateCars is the update that judges it.
    ExpectShotCases({{80, 101, false}, {81, 101, true}, {119, 101, true}, {120, 101, false}, {101, 100, false},
                     {101, 149, true}, {101, 150, false}, {101, 81, true}},
                    [] { DriveCar(0, 100, 100, 0, 1, 0); }, UpdateCars);
    // The kill is credited during drawing. Nine draw/update pairs plus a final draw bring the 50
    // points and one kill.
    for (int t = 2; t <= 10; ++t) {
        DrawCars();
        UpdateCars();
    }
    DrawCars();
    EXPECT_EQ(score, 50);
    EXPECT_EQ(kills, 1);
}

TEST_F(GroundUnits, DeckGunsStandOnTheirMountingsAndFireSideways)
{
    // Mountings 0 and 1 follow the land battleship at lb_x, lb_y. Mountings 2 and 3 follow the
    // battleship at bs_x, bs_y. Mounting 0 is at lb + (20, 110), and mounting 2 at bs + (20, 480).
    lb_x = 100;
    lb_y = 50;
    bs_x = 230;
    bs_y = -100;
    struct Case {
        int mounting;
        double x, y, angle, bulletVx;
    } cases[] = {
        {0, 120, 160, 0, -5}, {1, 230, 161, -3.2, 5}, {2, 250, 380, 0.7, -5}, {3, 370, 380, 0.7, 5},
    };
    for (const Case& c : cases) {
        // Placing again before each case resets gun 1's state, so the cases do not affect one
        // another.
        Place(deck_guns[1], 0, 0, 15);
        deck_guns[1].pattern = c.mounting;
        deck_guns[1].angle = 0.7;
        UpdateDeckGuns();
        EXPECT_DOUBLE_EQ(deck_guns[1].x, c.x) << c.mounting;
        EXPECT_DOUBLE_EQ(deck_guns[1].y, c.y) << c.mounting;
        EXPECT_DOUBLE_EQ(deck_guns[1].angle, c.angle) << c.mounting;
        EXPECT_DOUBLE_EQ(deck_gun_bullets[1].x, c.x) << c.mounting;
        // In every case the bullet starts at the gun's x and 6 below its y.
        EXPECT_DOUBLE_EQ(deck_gun_bullets[1].y, c.y + 6) << c.mounting;
        EXPECT_DOUBLE_EQ(deck_gun_bullets[1].vx, c.bulletVx) << c.mounting;
    }
}

TEST_F(GroundUnits, DeckGunCycleAndItsBulletsBox)
{
    Place(deck_guns[0], 0, 0, 15);
    lb_y = 10;
    for (int t = 1; t < 50; ++t) UpdateDeckGuns();
    EXPECT_EQ(deck_guns[0].firing, 0);
    UpdateDeckGuns();
    // The 50th update is the first that fires.
    EXPECT_EQ(deck_guns[0].firing, 1);
    EXPECT_DOUBLE_EQ(deck_gun_bullets[0].x, 15); // moved 5 to the left
    for (int t = 51; t <= 200; ++t) UpdateDeckGuns();
    EXPECT_EQ(deck_guns[0].firing, 0);
    // After 200 updates the cycle has restarted: firing is cleared and the timer is back at 1.
    EXPECT_EQ(deck_guns[0].timer, 1);

    struct Case {
        double bx, by;
        bool hit;
    } cases[] = {{299, 410, true},  {298, 410, false}, {269, 410, true}, {268, 410, false}, {327, 410, true},
                 {328, 410, false}, {300, 381, true},  {300, 380, false}, {300, 429, true}, {300, 430, false}};
    for (const Case& c : cases) {
        // TEST_F runs SetUp only once before the body, so it is called again here to give each
        // case a clean fixture.
        SetUp();
        deck_guns[0].firing = 1;
        deck_gun_bullets[0].x = c.bx;
        deck_gun_bullets[0].y = c.by;
        UpdateDeckGuns();
        EXPECT_EQ(player_down, c.hit ? 1 : 0) << c.bx << "," << c.by;
    }
}

TEST_F(GroundUnits, DeckGunOfTwentyHitPointsCountsAsGroundKillWhenItsExplosionEnds)
{
    // With bs_y at −100, mounting 2 puts deck gun 0 at y 380, near the shots at (25, 390).
    bs_y = -100;
    MountOnBattleship();
    EXPECT_EQ(deck_guns[0].pattern, 2);
    // Twenty hit points take 21 hits. Destroyed stays 0 through hit 20.
    for (int hit = 1; hit <= 21; ++hit) {
        Shoot(0, 25, 390);
        UpdateDeckGuns();
        EXPECT_EQ(deck_guns[0].destroyed, hit == 21 ? 1 : 0) << hit;
    }
    for (int t = 2; t <= 10; ++t) {
        DrawDeckGuns();
        UpdateDeckGuns();
    }
    // Unlike the turret, the deck gun credits its ground kill and 100 points on the tenth draw,
    // when the explosion ends. The plain kill count stays 0.
    EXPECT_EQ(ground_kills, 0);
    DrawDeckGuns();
    EXPECT_EQ(ground_kills, 1);
    EXPECT_EQ(score, 100);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(deck_guns[0].expl_timer, 0);
}

TEST_F(GroundUnits, LaunchersRideTheLandBattleshipAndDropTheirRockets)
{
    // The new-game reset gives the launchers their patterns and hit points before they are
    // activated.
    ResetObjectKindsForNewGame();
    lb_x = 200;
    lb_y = 30;
    player_x = 100;
    launchers[0].active = launchers[1].active = 1;
    UpdateRocketLaunchers();
    // Launcher 0 sits at lb_x + 10 and launcher 1 at lb_x + 90, both at lb_y + 20. Rocket 1 starts
    // 10 to the right of its launcher.
    EXPECT_DOUBLE_EQ(launchers[0].x, 210);
    EXPECT_DOUBLE_EQ(launchers[1].x, 290);
    EXPECT_DOUBLE_EQ(launchers[1].y, 50);
    EXPECT_DOUBLE_EQ(launchers[1].angle, -3.2);
    EXPECT_DOUBLE_EQ(launcher_rockets[1].x, 300);
    EXPECT_DOUBLE_EQ(launcher_rockets[1].y, 50);
    EXPECT_DOUBLE_EQ(launcher_rockets[1].vx, -0.5); // the player is left of it
    for (int t = 2; t <= 48; ++t) UpdateRocketLaunchers();
    // Clearing the log after 48 updates isolates the sounds of the 49th update. Both launchers
    // start one sound each.
    ClearStartedSounds();
    UpdateRocketLaunchers(); // the launch sounds come a frame before the rockets
    EXPECT_EQ(std::vector<std::string>(StartedSounds().begin(), StartedSounds().end()),
              std::vector<std::string>(2, "Data\\tm2_gun000.wav"));
    EXPECT_EQ(launchers[1].firing, 0);
    UpdateRocketLaunchers();
    EXPECT_EQ(launchers[1].firing, 1);
    // Rockets are released on the 50th update with vy 0.6.
    EXPECT_DOUBLE_EQ(launcher_rockets[1].vy, 0.6);
    // The reset gave launcher 1 fifteen hit points, so the 16th hit destroys it and zeroes its
    // timer. Launcher 0 is left untouched.
    for (int hit = 1; hit <= 16; ++hit) {
        Shoot(0, 290, 60);
        UpdateRocketLaunchers();
    }
    EXPECT_EQ(launchers[1].destroyed, 1);
    EXPECT_EQ(launchers[1].timer, 0);
    EXPECT_EQ(launchers[0].destroyed, 0);
    for (int t = 2; t <= 10; ++t) {
        DrawRocketLaunchers();
        UpdateRocketLaunchers();
    }
    DrawRocketLaunchers();
    EXPECT_EQ(ground_kills, 1);
    EXPECT_EQ(score, 100);
}

TEST_F(GroundUnits, TurretsFollowTheHullAndFireTheirPairsUpOrDown)
{
    // With bs_y at −200 the turrets stand at 570, 480, 90 and −5. Only turret 2 is on screen, so
    // only its timer advances.
    bs_y = -200;
    MountOnBattleship();
    UpdateShipTurrets();
    const double heights[] = {570, 480, 90, -5};
    for (int k = 0; k < kShipTurretCount; ++k) {
        EXPECT_DOUBLE_EQ(ship_turrets[k].x, 332) << k;
        EXPECT_DOUBLE_EQ(ship_turrets[k].y, heights[k]) << k;
        EXPECT_EQ(ship_turrets[k].timer, k == 2 ? 1 : 0) << k; // only on screen
    }
    // Each turret k owns bullets 2k and 2k + 1. A down-facing turret puts its pair 60 below
    // itself: 570 + 60 = 630, moving at vy 3. An up-facing turret puts them 60 above: 90 − 60 =
    // 30, moving at vy −3, spreading at vx −0.5 and 0.5.
    EXPECT_DOUBLE_EQ(ship_turret_bullets[0].x, 320); // turret 0 faces down
    EXPECT_DOUBLE_EQ(ship_turret_bullets[1].x, 330);
    EXPECT_DOUBLE_EQ(ship_turret_bullets[1].y, 630);
    EXPECT_DOUBLE_EQ(ship_turret_bullets[1].vy, 3);
    EXPECT_DOUBLE_EQ(ship_turret_bullets[4].x, 319); // turret 2 faces up
    EXPECT_DOUBLE_EQ(ship_turret_bullets[5].x, 329);
    EXPECT_DOUBLE_EQ(ship_turret_bullets[5].y, 30);
    EXPECT_DOUBLE_EQ(ship_turret_bullets[5].vy, -3);
    EXPECT_DOUBLE_EQ(ship_turret_bullets[4].vx, -0.5);
    EXPECT_DOUBLE_EQ(ship_turret_bullets[5].vx, 0.5);
    // By update 60 turret 2 is firing. Turret 0, off screen, never starts.
    for (int t = 2; t <= 60; ++t) UpdateShipTurrets();
    EXPECT_EQ(ship_turrets[2].firing, 1);
    EXPECT_EQ(ship_turrets[0].firing, 0);
}

TEST_F(GroundUnits, TurretCountsItsGroundKillOnTheDestroyingHit)
{
    bs_y = -200;
    MountOnBattleship();
    for (int hit = 1; hit <= 31; ++hit) {
        Shoot(0, 320, 100); // inside turret 2's box around (332, 90)
        UpdateShipTurrets();
    }
    EXPECT_EQ(ship_turrets[2].destroyed, 1);
    // Unlike the deck gun, the turret credits its ground kill on the destroying hit. The 100
    // points still wait for the 21st draw.
    EXPECT_EQ(ground_kills, 1);
    for (int t = 2; t <= 21; ++t) {
        DrawShipTurrets();
        UpdateShipTurrets();
    }
    EXPECT_EQ(score, 0);
    DrawShipTurrets(); // clock 21
    EXPECT_EQ(score, 100);
    EXPECT_EQ(ground_kills, 1);
    // The explosion frame for clocks 0 to 20, with −1 at clocks 5, 15 and 20.
    const int frames[] = {0, 0, 0, 0, 0, -1, 70, 70, 70, 70, 70, 70, 70, 70, 70, -1, 150, 150, 150, 150, -1};
    for (int t = 0; t <= 20; ++t) EXPECT_EQ(TurretExplosionFrame(t), frames[t]) << t;
}

TEST_F(GroundUnits, TurretBulletHitsFromTheRightOnlyWhenThePlayerBulletIsWide)
{
    struct Case {
        int shotWidth;
        double bx;
        bool hit;
    } cases[] = {{20, 289, true}, {20, 288, false}, {20, 307, true}, {20, 308, false},
                 {20, 310, false}, {30, 310, true}, {30, 318, false}};
    for (const Case& c : cases) {
        SetUp();
        // shot_w is the player's bullet width. Width 30 still hits at x 310, where width 20
        // misses.
        shot_w = c.shotWidth;
        ship_turrets[0].firing = 1;
        ship_turret_bullets[0].x = c.bx;
        ship_turret_bullets[0].y = 410;
        UpdateShipTurrets();
        EXPECT_EQ(player_down, c.hit ? 1 : 0) << c.shotWidth << " at " << c.bx;
    }
}

TEST_F(GroundUnits, NewGameResetMountsTheGunsAndLaunchers)
{
    // Checks the mounts' patterns and hit points as a new game sets them, and that launchers start
    // inactive.
    ResetObjectKindsForNewGame();
    EXPECT_EQ(deck_guns[1].pattern, 1);
    EXPECT_EQ(launchers[1].pattern, 1);
    EXPECT_EQ(launchers[1].hp, 15);
    EXPECT_EQ(deck_guns[0].hp, 15);
    EXPECT_EQ(launchers[0].active, 0);
    EXPECT_DOUBLE_EQ(ship_turrets[0].x, 260);
    EXPECT_EQ(ship_turrets[0].hp, 10);
}

} // namespace
