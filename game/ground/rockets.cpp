// Rockets of cars and launchers.
#include "ground/rockets.h"

#include "game_state.h"
#include "assets.h"
#include "shared_rules.h"

namespace {

// While held, the rocket drifts 0.5 pixels a frame down and sideways.
constexpr double kDrift = 0.5;
constexpr double kHeadBelow = 30;

} // namespace

void FlyRocket(GameObject& rocket)
{
    MoveObject(rocket);
    // The fall speed grows by kRocketFallGain after each move, so the rocket speeds up.
    rocket.vy += kRocketFallGain;
}

bool RocketHitsPlayer(const GameObject& rocket)
{
    // The head is tested 30 below rocket.y, with half the shot width across.
    const double head = rocket.y + kHeadBelow;
    return SpanHit(rocket.x, player_x + 10, player_x + 40, player_x + 10, player_x, shot_w / 2) &&
           SpanHit(head, player_y + 5, player_y + 30, player_y, player_y, shot_h);
}

void HoldRocket(GameObject& rocket, double x, double y, double launcherX)
{
    rocket.x = x;
    rocket.y = y;
    rocket.vy = kDrift;
    // The drift is toward the player. For example, with launcherX 100 and player_x 130, 130 > 120,
    // so vx = +0.5.
    if (launcherX > player_x) rocket.vx = -kDrift;
    else if (player_x > launcherX + 20) rocket.vx = kDrift;
    else rocket.vx = 0;
}
