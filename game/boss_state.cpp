// The bosses' globals, zero at program load.
#include "boss_state.h"

double p61_x = 0, p61_y = 0, p61_vx = 0, p61_vy = 0;
int p61_expl_timer = 0, p61_destroyed = 0, p61_timer = 0, p61_firing = 0, p61_hp = 0, p61_active = 0;
int p61_fast = 0;

double lb_x = 0, lb_y = 0, lb_vx = 0, lb_vy = 0;
int lb_expl_timer = 0, lb_destroyed = 0, lb_timer = 0, lb_firing = 0, lb_hp = 0, lb_active = 0;
double lb_turret_angle = 0;

double bs_x = 0, bs_y = 0, bs_vy = 0;
int bs_expl_timer = 0, bs_destroyed = 0, bs_timer = 0, bs_firing = 0, bs_hp = 0, bs_active = 0;

double b29_x = 0, b29_y = 0, b29_vx = 0, b29_vy = 0;
int b29_expl_timer = 0, b29_destroyed = 0, b29_timer = 0, b29_firing = 0, b29_hp = 0, b29_active = 0;
