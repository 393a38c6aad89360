// A clean game world for driving the bosses' real procedures frame by frame.
#pragma once

#include "assets.h"
#include "boss_state.h"
#include "game_state.h"
#include "pools.h"

#include <gtest/gtest.h>

class BossTest : public testing::Test {
protected:
    void SetUp() override
    {
        p61_x = p61_y = p61_vx = p61_vy = 0;
        p61_expl_timer = p61_destroyed = p61_timer = p61_firing = p61_hp = p61_active = p61_fast = 0;
        lb_x = lb_y = lb_vx = lb_vy = lb_turret_angle = 0;
        lb_expl_timer = lb_destroyed = lb_timer = lb_firing = lb_hp = lb_active = 0;
        bs_x = bs_y = bs_vy = 0;
        bs_expl_timer = bs_destroyed = bs_timer = bs_firing = bs_hp = bs_active = 0;
        b29_x = b29_y = b29_vx = b29_vy = 0;
        b29_expl_timer = b29_destroyed = b29_timer = b29_firing = b29_hp = b29_active = 0;
        for (GameObject* pool : {deck_guns, launchers}) pool[0] = pool[1] = GameObject{};
        for (GameObject& turret : ship_turrets) turret = GameObject{};
        for (int i = 0; i < kShotCount; ++i) shot_active[i] = 0;
        shot_w = shot_h = 20; // the sizes of the game's bullet picture
        zero_w = zero_h = 64;
        player_x = 600; // far from every boss
        player_y = 460;
        player_down = down_timer = 0;
        score = kills = ground_kills = 0;
    }

    // A mounted gun in the middle of its firing cycle.
    static GameObject FiringGun()
    {
        GameObject gun{};
        gun.timer = 77;
        gun.firing = 1;
        gun.active = 1;
        return gun;
    }

    // A record standing at (x, y).
    static GameObject StandingAt(double x, double y)
    {
        GameObject object{};
        object.x = x;
        object.y = y;
        return object;
    }

    // One player bullet in flight at (x, y).
    static void Shoot(int x, int y)
    {
        shot_active[0] = 1;
        shot_x[0] = x;
        shot_y[0] = y;
    }
};
