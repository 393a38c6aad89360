// The falling rockets of cars and rocket launchers: they wait at the launcher drifting
// towards the player's side and, once fired, fall faster and faster.
#pragma once

#include "game_object.h"

// What a fired rocket's downward speed grows by every frame.
constexpr double kRocketFallGain = 0.1;

// One frame of a fired rocket: it moves, then falls kRocketFallGain pixels a frame
// faster.
void FlyRocket(GameObject& rocket);
// A rocket's test against the player: half the player bullet's width across, its head
// 30 pixels below its position.
bool RocketHitsPlayer(const GameObject& rocket);
// A rocket waiting at (x, y) to be fired: 0.5 down and 0.5 towards the player's side
// of the launcher at launcherX (none while the player is within 20 pixels right of it).
void HoldRocket(GameObject& rocket, double x, double y, double launcherX);
