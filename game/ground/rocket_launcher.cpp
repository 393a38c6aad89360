// Rocket launchers. Launcher i owns launcher_rockets[i]. A launcher takes its position
// from the land battleship every frame.
#include "ground/rocket_launcher.h"

#include "assets.h"
#include "boss_state.h"
#include "enemies/enemy_rules.h"
#include "game_state.h"
#include "ground/rockets.h"
#include "pools.h"
#include "shared_rules.h"
#include "sound_calls.h"
#include "sounds.h"

namespace {

// The sound plays at timer 49, one frame before the rocket leaves at 50.
constexpr int kLaunchSoundAt = 49; // a frame before the rocket leaves
constexpr int kFireAt = 50;
constexpr int kCycleEnd = 200;
constexpr int kPoints = 100;

void Mount(GameObject& launcher)
{
    // Both mountings are 20 below lb_y, at lb_x + 10 and lb_x + 90; any other pattern keeps the
    // position as moved.
    if (launcher.pattern == 0) {
        launcher.x = lb_x + 10;
        launcher.y = lb_y + 20;
        launcher.angle = 0;
    } else if (launcher.pattern == 1) {
        launcher.x = lb_x + 90;
        launcher.y = lb_y + 20;
        launcher.angle = -3.2;
    }
}

bool ShotHits(const GameObject& launcher, int s)
{
    // The box runs from 20 left of the launcher to 60 right of it, and from 20 above to 60 below.
    return SpanHit(shot_x[s], launcher.x - 20, launcher.x + 60, launcher.x - 20, launcher.x - 20, shot_w) &&
           SpanHit(shot_y[s], launcher.y - 20, launcher.y + 60, launcher.y, launcher.y, shot_h);
}

void Operate(GameObject& launcher)
{
    MoveObject(launcher);
    Mount(launcher);
    if (launcher.y > 0) ++launcher.timer;
    if (launcher.timer == kLaunchSoundAt) PlayEffect(tm2_gun000_snd);
    if (launcher.timer >= kFireAt) launcher.firing = 1;
    // Resetting to 1 makes later volleys start 49 counted frames apart; the rocket is out from
    // timer 50 to 199.
    if (launcher.timer >= kCycleEnd) {
        launcher.firing = 0;
        launcher.timer = 1;
    }
    // A shot counts only through HitArmour with the launcher's hp before destruction starts.
    for (int s = 0; s < kShotCount; ++s)
        if (shot_active[s] == 1 && ShotHits(launcher, s) && HitArmour(launcher.hp, s))
            StartDestruction(launcher, true);
}

void UpdateRocket(const GameObject& launcher, GameObject& rocket)
{
    if (launcher.firing != 1) {
        HoldRocket(rocket, launcher.x + 10, launcher.y, launcher.x);
        return;
    }
    FlyRocket(rocket);
    // Unlike a car's, a launcher's cycle goes on after a hit; the rocket keeps falling until the
    // cycle ends.
    if (player_down == 0 && RocketHitsPlayer(rocket)) player_down = 1;
}

} // namespace

void UpdateRocketLaunchers()
{
    for (int i = 0; i < kLauncherCount; ++i) {
        GameObject& launcher = launchers[i];
        if (IsLive(launcher)) Operate(launcher);
        // The rocket is updated even when the launcher is not live.
        UpdateRocket(launcher, launcher_rockets[i]);
        if (launcher.destroyed != 0) ++launcher.expl_timer;
    }
}

void DrawRocketLaunchers()
{
    for (int i = 0; i < kLauncherCount; ++i) {
        GameObject& launcher = launchers[i];
        if (IsLive(launcher)) DrawAtObject(launcher, luncher_pic);
        if (launcher.destroyed != 0)
            PlayQuickExplosion(launcher, launcher.x - 30, launcher.y - 10, kPoints, &ground_kills);
        if (launcher.firing != 0) DrawAtObject(launcher_rockets[i], erocket_pic);
    }
}

void ResetRocketLauncherForNewGame(int k)
{
    GameObject& launcher = launchers[k];
    launcher.pattern = k;
    // Fifteen hit points, with pattern k as its mounting.
    launcher.hp = 15;
    launcher.timer = launcher.destroyed = launcher.firing = launcher.active = 0;
}
