// The bosses' globals, zero at program load, and where each boss's record fields are.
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

namespace {

// The battleship's vx points here, a constant zero, so its record always reads vx 0 and nothing
// can write it through BossGlobals.
const double kNoSpeed = 0;

} // namespace

// The tables hold addresses, not values, so a BossRecord taken at any frame sees that frame's
// globals.
const BossGlobals kP61Globals = {&p61_x, &p61_y, &p61_vx, &p61_vy, &p61_expl_timer,
                                 &p61_destroyed, &p61_timer, &p61_firing, &p61_hp, &p61_active};
const BossGlobals kLandBattleshipGlobals = {&lb_x, &lb_y, &lb_vx, &lb_vy, &lb_expl_timer,
                                            &lb_destroyed, &lb_timer, &lb_firing, &lb_hp, &lb_active};
// The only table whose vx is not a boss global.
const BossGlobals kBattleshipGlobals = {&bs_x, &bs_y, &kNoSpeed, &bs_vy, &bs_expl_timer,
                                        &bs_destroyed, &bs_timer, &bs_firing, &bs_hp, &bs_active};
const BossGlobals kB29Globals = {&b29_x, &b29_y, &b29_vx, &b29_vy, &b29_expl_timer,
                                 &b29_destroyed, &b29_timer, &b29_firing, &b29_hp, &b29_active};

// Returns a copy: later changes to the globals do not reach the record, and every GameObject field
// not named in BossGlobals stays at the zero given by record{}.
GameObject BossRecord(const BossGlobals& boss)
{
    GameObject record{};
    record.x = *boss.x;
    record.y = *boss.y;
    record.vx = *boss.vx;
    record.vy = *boss.vy;
    record.expl_timer = *boss.expl_timer;
    record.destroyed = *boss.destroyed;
    record.timer = *boss.timer;
    record.firing = *boss.firing;
    record.hp = *boss.hp;
    record.active = *boss.active;
    return record;
}
