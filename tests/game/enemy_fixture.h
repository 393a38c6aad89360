// A clean game state for driving the enemy and ground procedures directly: empty
// pools, the player alive at its start position, the shipped pictures' sizes (player
// bullet 20 x 20, fighter 64 x 64) and no engine.
#pragma once

#include "assets.h"
#include "boss_state.h"
#include "game_object.h"
#include "game_state.h"
#include "object_kinds.h"
#include "pools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

// Player bullet i at (x, y).
inline void Shoot(int i, int x, int y)
{
    shot_active[i] = 1;
    shot_x[i] = x;
    shot_y[i] = y;
}

// A live record at (x, y), standing still.
inline void Place(GameObject& object, double x, double y, int hp = 0)
{
    object = GameObject{};
    object.x = x;
    object.y = y;
    object.hp = hp;
    object.active = 1;
}

// A live record at (x, y) moving at vy down the screen.
inline void Dive(GameObject& object, double x, double y, double vy, int hp = 0)
{
    Place(object, x, y, hp);
    object.vy = vy;
}

// A player bullet at (sx, sy) and whether the target takes it.
struct ShotCase {
    int sx, sy;
    bool hit;
};

class EnemyTest : public testing::Test {
protected:
    // Each case on a fresh state: arm() places the target, a player bullet stands at
    // the case's point, update() runs once; a hit removes the bullet.
    template <typename Arm, typename Update>
    void ExpectShotCases(std::initializer_list<ShotCase> cases, Arm arm, Update update)
    {
        for (const ShotCase& c : cases) {
            SetUp();
            arm();
            Shoot(0, c.sx, c.sy);
            update();
            EXPECT_EQ(shot_active[0] == 0, c.hit) << c.sx << "," << c.sy;
        }
    }

    void SetUp() override
    {
        for (const ObjectKind& kind : ObjectKinds()) {
            std::ranges::fill(kind.bodies.records, GameObject{});
            std::ranges::fill(kind.bullets.records, GameObject{});
        }
        std::fill(std::begin(shot_active), std::end(shot_active), 0);
        player_x = 288;
        player_y = 400;
        player_down = down_timer = 0;
        score = kills = ground_kills = 0;
        shot_w = shot_h = 20;
        zero_w = zero_h = 64;
        lb_x = lb_y = bs_x = bs_y = 0;
        bs_firing = 0;
    }
};
