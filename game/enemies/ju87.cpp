// Ju87 dive bombers. Bullets 2i and 2i+1 of ju87_bullets belong to Ju87 i; they wait
// under the wings until the Ju87 fires them.
#include "enemies/ju87.h"

#include "assets.h"
#include "enemies/enemy_rules.h"
#include "game_random.h"
#include "game_state.h"
#include "pools.h"
#include "shared_rules.h"

namespace {

constexpr double kLeaveAt = 690;
constexpr double kSinkSpeed = 0.8;
constexpr double kCountBelow = 10; // the cycle counts once the plane is this far down
constexpr int kTrackUntil = 20;
constexpr int kFireAfter = 20;
constexpr int kCycleEnd = 199;
constexpr double kTrackSpeed = 0.5;
constexpr double kBodyReach = 60;
constexpr int kPoints = 10;
constexpr int kFullHp = 5;

// With the plane at x 200, it moves left for player_x below 160, right for player_x above 260, and
// otherwise holds.
double TrackingSpeed(const GameObject& plane)
{
    if (player_x + 40 < plane.x) return -kTrackSpeed;
    if (player_x > plane.x + 60) return kTrackSpeed;
    return 0;
}

void RunCycle(GameObject& plane)
{
    // A cycle counts 1 to 200. It tracks below 20 and fires from 21 to 199; count 20 does neither,
    // and 200 starts the cycle again at 1.
    const int t = plane.timer;
    // vx is set only here, so after count 19 the last tracking speed is kept and the plane drifts
    // on at it.
    if (t < kTrackUntil) plane.vx = TrackingSpeed(plane);
    if (t > kFireAfter) plane.firing = 1;
    if (t > kCycleEnd) {
        plane.firing = 0;
        plane.timer = 1;
    }
}

bool ShotHits(const GameObject& plane, int s)
{
    // A hit needs both the test across and the test down.
    return SpanHit(shot_x[s], plane.x - 10, plane.x + 70, plane.x - 10, plane.x, shot_w) &&
           SpanHit(shot_y[s], plane.y, plane.y + 60, plane.y, plane.y, shot_h);
}

void Fly(GameObject& plane)
{
    MoveObject(plane);
    if (plane.y >= kLeaveAt) {
        plane.active = 0;
    } else {
        plane.vy = kSinkSpeed;
        if (plane.y > kCountBelow) ++plane.timer;
    }
    // While y is 10 or less the count stays 0, so the plane tracks but never fires.
    RunCycle(plane);
    if (down_timer == 0 && PlayerTouches(plane.x, plane.y, kBodyReach, kBodyReach, 60, 60)) {
        StartDestruction(plane, true);
        player_down = 1;
    }
    // Each bullet inside costs one hp through HitArmour, so from 5 hp the sixth hit destroys the
    // plane.
    for (int s = 0; s < kShotCount; ++s)
        if (shot_active[s] == 1 && ShotHits(plane, s) && HitArmour(plane.hp, s)) StartDestruction(plane, true);
}

void PlaceBullet(GameObject& bullet, double x, double y, double vx)
{
    bullet.x = x;
    bullet.y = y;
    bullet.vx = vx;
    bullet.vy = 4;
}

void UpdateBullets(const GameObject& plane, GameObject& a, GameObject& b)
{
    if (plane.firing == 1) {
        MoveObject(a);
        TestBulletAgainstPlayer(a);
        MoveObject(b);
        TestBulletAgainstPlayer(b);
        return;
    }
    // The pair starts 5 pixels apart and separates by 2 a frame, 65 apart after 30 frames, while
    // both fall 4 a frame.
    PlaceBullet(a, plane.x + 20, plane.y + 40, -1);
    PlaceBullet(b, plane.x + 25, plane.y + 40, 1);
}

} // namespace

void UpdateJu87s()
{
    for (int i = 0; i < kJu87Count; ++i) {
        GameObject& plane = ju87s[i];
        if (IsLive(plane)) Fly(plane);
        // The pair is updated for every record, live or not.
        UpdateBullets(plane, ju87_bullets[2 * i], ju87_bullets[2 * i + 1]);
        // The clock is advanced here. PlayQuickExplosion in the draw pass frees the record once
        // the clock passes 9, adding 10 points.
        if (plane.destroyed != 0) ++plane.expl_timer;
    }
}

void DrawJu87s()
{
    for (int i = 0; i < kJu87Count; ++i) {
        GameObject& plane = ju87s[i];
        if (IsLive(plane)) DrawAtObject(plane, ju87_pic);
        if (plane.destroyed != 0) PlayQuickExplosion(plane, plane.x, plane.y, kPoints, &kills);
        if (plane.firing != 0) {
            DrawAtObject(ju87_bullets[2 * i], eshot_pic);
            DrawAtObject(ju87_bullets[2 * i + 1], eshot_pic);
        }
    }
}

void ResetJu87ForNewGame(int k)
{
    GameObject& plane = ju87s[k];
    // x is 150 plus GameRandomInt(340), and the records stack 70 apart above the screen from y
    // -60.
    plane.x = GameRandomInt(340) + 150;
    plane.y = -60 - 70 * k;
    plane.hp = kFullHp;
    plane.firing = plane.timer = plane.expl_timer = plane.destroyed = plane.active = 0;
}
