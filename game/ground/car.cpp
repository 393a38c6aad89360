// Cars. Car i owns car_rockets[i]. A car counts its cycle once on screen: the rocket
// leaves at frame 100 of it and is held again from frame 300.
#include "ground/car.h"

#include "assets.h"
#include "enemies/enemy_rules.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include "ground/rockets.h"
#include "pools.h"
#include "shared_rules.h"
#include "sound_calls.h"
#include "sounds.h"

namespace {

constexpr double kTurnFrom = 190, kTurnTo = 250; // a car from below turns round here
constexpr double kTurnStep = 0.5;
constexpr double kFacingDown = 3.16;
constexpr double kBrakeAbove = 200;
constexpr double kRollSpeed = 1;
constexpr double kLeaveBelow = 500;
constexpr int kFireAt = 100;
constexpr int kCycleEnd = 300;
constexpr int kPoints = 50;
constexpr int kPivot = 30;

// A car from below turns to face down, and brakes, then rolls down at 1 pixel a frame.
void TurnAndBrake(GameObject& car)
{
    if (car.y > kTurnFrom && car.y < kTurnTo) {
        car.angle += kTurnStep;
        if (car.angle > kFacingDown) car.angle = kFacingDown;
    }
    // The screech restarts on every frame this holds.
    if (car.y < kBrakeAbove && car.vy != 0) {
        PlayEffect(car_stop_snd);
        car.vy = kRollSpeed;
    }
}

void RunCycle(GameObject& car)
{
    if (car.y > 0) {
        ++car.timer;
        if (car.vy > 0 && car.y > kLeaveBelow) car.active = 0;
    }
    if (car.timer == kFireAt) PlayEffect(tm2_gun000_snd);
    if (car.timer >= kFireAt) car.firing = 1;
    if (car.timer >= kCycleEnd) {
        car.firing = 0;
        car.timer = 0;
    }
}

void Drive(GameObject& car)
{
    MoveObject(car);
    if (car.pattern == 0) TurnAndBrake(car);
    RunCycle(car);
    for (int s = 0; s < kShotCount; ++s) {
        if (shot_active[s] != 1 || !ShotHitsObject(s, car.x - 20, car.x + 20, car.x - 20, car.y, car.y + 50, car.y))
            continue;
        RemoveShot(s);
        StartDestruction(car, true);
    }
}

void UpdateRocket(GameObject& car, GameObject& rocket)
{
    if (car.firing != 1) {
        HoldRocket(rocket, car.x - 25, car.y - 10, car.x);
        return;
    }
    FlyRocket(rocket);
    if (player_down != 0 || !RocketHitsPlayer(rocket)) return;
    car.firing = 0;
    car.timer = 0;
    player_down = 1;
    rocket.x = car.x + 30;
    rocket.y = car.y + 10;
}

} // namespace

void UpdateCars()
{
    for (int i = 0; i < kCarCount; ++i) {
        GameObject& car = cars[i];
        if (IsLive(car)) Drive(car);
        UpdateRocket(car, car_rockets[i]);
        if (car.destroyed != 0) ++car.expl_timer;
    }
}

// The car picture turns about its centre, which stands at the car's position.
void DrawCars()
{
    for (int i = 0; i < kCarCount; ++i) {
        GameObject& car = cars[i];
        if (IsLive(car))
            DrawPictureRotated(ScreenCoordinate(car.x), ScreenCoordinate(car.y), kPivot, kPivot, 1.0, car.angle, car_pic,
                               1, 0);
        if (car.destroyed != 0) PlayQuickExplosion(car, car.x - 30, car.y - 10, kPoints, &kills);
        if (car.firing != 0) DrawAtObject(car_rockets[i], erocket_pic);
    }
}

void ResetCarForNewGame(int k)
{
    GameObject& car = cars[k];
    car.x = car.y = 0;
    car.timer = car.firing = car.expl_timer = car.destroyed = car.active = 0;
}
