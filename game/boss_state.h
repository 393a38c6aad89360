// The bosses: each a single object kept in globals with the GameObject field
// meanings (positions and speeds as doubles, the rest 32-bit integers).
#pragma once

#include "game_object.h"

// Twin-boom fighter (stages 1 and 5).
extern double p61_x, p61_y, p61_vx, p61_vy;
extern int p61_expl_timer, p61_destroyed, p61_timer, p61_firing, p61_hp, p61_active;
extern int p61_fast; // 0: speed 1; 1: speed 2 and fanned bullets

// Land battleship (stage 2).
extern double lb_x, lb_y, lb_vx, lb_vy;
extern int lb_expl_timer, lb_destroyed, lb_timer, lb_firing, lb_hp, lb_active;
extern double lb_turret_angle; // 1, 0 or -1

// Battleship (stage 4); it only moves vertically.
extern double bs_x, bs_y, bs_vy;
extern int bs_expl_timer, bs_destroyed, bs_timer, bs_firing, bs_hp, bs_active;

// Strategic bomber (stage 3).
extern double b29_x, b29_y, b29_vx, b29_vy;
extern int b29_expl_timer, b29_destroyed, b29_timer, b29_firing, b29_hp, b29_active;

// Where one boss's record fields live among the globals (the battleship, which only
// moves vertically, has no x speed: its vx reads a constant 0).
struct BossGlobals {
    const double *x, *y, *vx, *vy;
    const int *expl_timer, *destroyed, *timer, *firing, *hp, *active;
};

extern const BossGlobals kP61Globals, kLandBattleshipGlobals, kBattleshipGlobals, kB29Globals;

// The boss's record, copied out of its globals.
GameObject BossRecord(const BossGlobals& boss);
