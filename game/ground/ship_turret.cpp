// Main turrets. Bullets 2k and 2k+1 of ship_turret_bullets belong to turret k. The
// turrets stand on the battleship's centre line at fixed heights of its hull; they
// count their cycle only while on screen. A turret counts in ground_kills when the
// hit that destroys it lands.
#include "ground/ship_turret.h"

#include "assets.h"
#include "boss_state.h"
#include "enemies/enemy_rules.h"
#include "game_state.h"
#include "ground/deck_gun.h"
#include "pools.h"
#include "shared_rules.h"

namespace {

// The x every live turret is put at each frame. kHeightOnHull[k] is turret k's offset below bs_y,
// so the turrets move with the hull.
constexpr double kCentreLine = 332;
constexpr double kHeightOnHull[kShipTurretCount] = {770, 680, 290, 195};
// The open range of y, exclusive at both ends, in which a turret's cycle clock advances; outside
// it the clock stands still.
constexpr double kCountFrom = 30, kCountTo = 480;
// With the clock counting from 0, a turret fires at its 60th counted frame and stops at its 300th,
// where the clock goes back to 1. A cycle therefore fires for 240 counted frames (timer 60 to
// 299), and every later cycle waits 59 frames instead of 60.
constexpr int kFireAfter = 59;
constexpr int kCycleEnd = 299;
constexpr int kPoints = 100;
constexpr int kExplosionEnd = 20;

void FollowHull()
{
    // Sets every turret's height on each call, whether or not that turret is live.
    for (int k = 0; k < kShipTurretCount; ++k) ship_turrets[k].y = bs_y + kHeightOnHull[k];
}

void Operate(GameObject& turret)
{
    turret.x = kCentreLine;
    FollowHull();
    if (turret.y > kCountFrom && turret.y < kCountTo) ++turret.timer;
    if (turret.timer > kFireAfter) turret.firing = 1;
    if (turret.timer > kCycleEnd) {
        turret.firing = 0;
        turret.timer = 1;
    }
    for (int s = 0; s < kShotCount; ++s) {
        // A player bullet counts only when it is active and inside the box from 40 left to 47
        // right of the turret and from 40 above to 50 below it.
        if (shot_active[s] != 1 || !ShotInside(s, {turret.x - 40, turret.x + 47, turret.y - 40, turret.y + 50}))
            continue;
        // When HitArmour returns true the hit destroys the turret: it counts in ground_kills at
        // once and its destruction starts.
        if (!HitArmour(turret.hp, s)) continue;
        ++ground_kills;
        StartDestruction(turret, false);
    }
}

bool BulletHits(const GameObject& bullet)
{
    // Both the across test and the down test must pass for a hit.
    return SpanHit(bullet.x, player_x + 20, player_x + shot_w, player_x + 20, player_x + 20, shot_w) &&
           SpanHit(bullet.y, player_y + 5, player_y + 30, player_y, player_y, shot_h);
}

// A held pair waits at the muzzles, spreading 0.5 to each side once fired.
void HoldBullet(const GameObject& turret, GameObject& bullet, int j)
{
    // The two bullets of a pair start 10 pixels apart with j = 0 on the left; once fired it drifts
    // at -0.5 and j = 1 at 0.5.
    const double offset = 10 * j;
    if (turret.angle == 0) {
        bullet.x = turret.x + offset - 12;
        bullet.y = turret.y + 60;
        bullet.vy = 3;
    } else if (turret.angle == kTurretFacingUp) {
        bullet.x = offset + 319;
        bullet.y = turret.y - 60;
        bullet.vy = -3;
    } else {
        // At any other angle the bullets are left as they are.
        return;
    }
    bullet.vx = j == 0 ? -0.5 : 0.5;
}

void UpdateBullets(const GameObject& turret, GameObject* pair)
{
    // While the turret is not firing, the pair is put back at the muzzles every frame, so each
    // firing spell starts from them.
    for (int j = 0; j < 2; ++j) {
        if (turret.firing != 1) {
            HoldBullet(turret, pair[j], j);
            continue;
        }
        MoveObject(pair[j]);
        // A bullet can down the fighter only while the fighter is up.
        if (player_down == 0 && BulletHits(pair[j])) player_down = 1;
    }
}

void DrawExplosion(GameObject& turret)
{
    // Clocks with no frame (-1) draw nothing, but the clock still runs.
    const int frame = TurretExplosionFrame(turret.expl_timer);
    if (frame >= 0) DrawSmallExplosionFrame(ScreenCoordinate(turret.x - 30), ScreenCoordinate(turret.y - 30), frame);
    // Past clock 20 the explosion ends with 100 points. The clock itself is advanced in
    // UpdateShipTurrets, not here.
    if (turret.expl_timer > kExplosionEnd) FinishExplosion(turret, kPoints, nullptr);
}

} // namespace

int TurretExplosionFrame(int t)
{
    if (t < 5) return 0;
    if (t > 5 && t < 15) return 70;
    if (t > 15 && t < 20) return 150;
    return -1;
}

void UpdateShipTurrets()
{
    for (int k = 0; k < kShipTurretCount; ++k) {
        GameObject& turret = ship_turrets[k];
        if (IsLive(turret)) Operate(turret);
        // The pair is updated whether or not the turret is live.
        UpdateBullets(turret, &ship_turret_bullets[2 * k]);
        if (turret.destroyed != 0) ++turret.expl_timer;
    }
}

void DrawShipTurrets()
{
    for (int k = 0; k < kShipTurretCount; ++k) {
        GameObject& turret = ship_turrets[k];
        // Bullets are shown only while firing, which is also the only time UpdateBullets moves
        // them.
        if (turret.firing != 0) {
            DrawAtObject(ship_turret_bullets[2 * k], eshot_pic);
            DrawAtObject(ship_turret_bullets[2 * k + 1], eshot_pic);
        }
        if (turret.destroyed != 0) DrawExplosion(turret);
    }
    if (bs_firing != 0)
        for (const GameObject& bullet : battleship_bullets) DrawAtObject(bullet, eshot_pic);
    DrawBattleshipDeckGunBullets();
}

void ResetShipTurretForNewGame(int k)
{
    GameObject& turret = ship_turrets[k];
    turret.x = 260;
    turret.timer = turret.firing = turret.active = 0;
    turret.hp = 10;
}
