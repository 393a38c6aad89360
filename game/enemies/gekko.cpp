// Gekko night fighters. Gekko i owns gekko_bullets[i], which rides with it, aimed at
// the player, until the cycle fires it. An exploding Gekko keeps sinking, and its
// explosion is drawn by the update pass.
#include "enemies/gekko.h"

#include "assets.h"
#include "enemies/enemy_rules.h"
#include "game_state.h"
#include "pools.h"
#include "shared_rules.h"
#include "sound_calls.h"
#include "sounds.h"

namespace {

// The rest of this frame's update still runs on a record freed here.
constexpr double kLeaveAt = 480;
constexpr int kFireAt = 60;
constexpr int kCycleEnd = 150;
constexpr double kBulletSpeed = 5;
constexpr int kPoints = 100;
constexpr int kSmallFrames[kLongExplosionFrames] = {0, 70, 150};

// The player rams when inside either the tall narrow box (x+30..x+80) or the wide flat box
// (x-30..x+100).
bool RamsPlayer(const GameObject& g)
{
    return PlayerInside({g.x + 30, g.x + 80, g.y, g.y + 80}) || PlayerInside({g.x - 30, g.x + 100, g.y + 10, g.y + 60});
}

bool ShotHits(const GameObject& g, int s)
{
    return ShotInside(s, {g.x - 30, g.x + 130, g.y + 30, g.y + 100}) || ShotInside(s, {g.x + 30, g.x + 60, g.y, g.y + 90});
}

void Fly(GameObject& g)
{
    // Movement across stops once destroyed, but the fall goes on, so the explosion keeps sinking.
    if (g.destroyed == 0) g.x += g.vx;
    g.y += g.vy;
    if (g.y >= kLeaveAt) g.active = 0;
    if (g.y > 0) ++g.timer;
    // The counter runs only once y passes 0, and firing holds while the count is 60 to 149, which
    // is 90 frames. At 150 the count drops to 0.
    if (g.timer >= kFireAt) g.firing = 1;
    if (g.timer >= kCycleEnd) {
        g.firing = 0;
        g.timer = 0;
    }
}

void TestRam(GameObject& g)
{
    // hp-- tests the old value, so from 10 hp the eleventh ram destroys the Gekko. Every frame of
    // a ram costs one hp and sets player_down.
    if (down_timer != 0 || !RamsPlayer(g)) return;
    if (g.hp-- <= 0) StartDestruction(g, false);
    PlayEffect(tm2r_crash28r_snd);
    player_down = 1;
}

void TestPlayerShots(GameObject& g)
{
    // destroyed is tested for each bullet, so bullets after the one that destroys the Gekko pass
    // through untouched this frame.
    for (int s = 0; s < kShotCount; ++s)
        if (g.destroyed == 0 && shot_active[s] == 1 && ShotHits(g, s) && HitArmour(g.hp, s))
            StartDestruction(g, false);
}

void UpdateBullet(const GameObject& g, GameObject& bullet)
{
    if (g.firing == 1) {
        MoveObject(bullet);
        TestBulletAgainstPlayer(bullet);
        return;
    }
    // Until fired, the bullet is pinned at (x+40, y+30) and re-aimed every frame, so it leaves
    // along the last aim taken.
    bullet.x = g.x + 40;
    bullet.y = g.y + 30;
    AimAtPlayer(bullet, kBulletSpeed, kBulletSpeed);
}

void Explode(GameObject& g)
{
    // The clock is raised before use: the first drawn frame sees t = 1, and t = 21 ends the
    // explosion.
    const int t = ++g.expl_timer;
    for (int frame = 0; frame < kLongExplosionFrames; ++frame)
        if (LongExplosionShows(frame, t))
            DrawSmallExplosionFrame(ScreenCoordinate(g.x), ScreenCoordinate(g.y), kSmallFrames[frame]);
    if (t > kLongExplosionEnd) FinishExplosion(g, kPoints, &kills);
}

} // namespace

void UpdateGekkos()
{
    for (int i = 0; i < kGekkoCount; ++i) {
        GameObject& g = gekkos[i];
        if (g.active != 1) continue;
        Fly(g);
        TestRam(g);
        TestPlayerShots(g);
        UpdateBullet(g, gekko_bullets[i]);
        if (g.destroyed != 0) Explode(g);
    }
}

void DrawGekkos()
{
    for (int i = 0; i < kGekkoCount; ++i) {
        if (IsLive(gekkos[i])) DrawAtObject(gekkos[i], gekko_pic);
        if (gekkos[i].firing != 0) DrawAtObject(gekko_bullets[i], eshot_pic);
    }
}

void ResetGekkoForNewGame(int k)
{
    constexpr double kStartX[kGekkoCount] = {70, 330, 150};
    GameObject& g = gekkos[k];
    g.x = kStartX[k];
    // Gekko 0 starts at y -80 and, sinking 0.5 a frame, passes y 0 after 161 frames.
    g.y = -80 - 50 * k;
    g.vx = 0;
    g.vy = 0.5;
    g.hp = 10;
    // The counter starts at 20, so the first firing comes 40 counted frames later.
    g.timer = 20;
    g.firing = g.expl_timer = g.destroyed = g.active = 0;
}
