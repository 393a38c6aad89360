// The bullets of a boss: they fly while the boss fires and are otherwise parked on it.
#pragma once

#include "game_object.h"

#include <span>

// One frame of flight with the standard test against the player.
void FlyBulletsAtPlayer(std::span<GameObject> bullets);
// Each bullet with the enemy bullet picture.
void DrawEnemyBullets(std::span<const GameObject> bullets);
