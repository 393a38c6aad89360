// J7W fighters. The bullet of J7W i is j7w_bullets[i]: it rides with the plane,
// re-aimed at the player every frame, until the plane fires it.
#include "enemies/j7w.h"

#include "assets.h"
#include "enemies/enemy_rules.h"
#include "game_random.h"
#include "game_state.h"
#include "pools.h"
#include "shared_rules.h"

namespace {

constexpr double kLeaveAt = 690;
constexpr double kBodyReach = 60;
constexpr double kShotReach = 50;
constexpr double kBulletOffsetX = 23, kBulletOffsetY = 25;
constexpr double kBulletSpeedX = 3, kBulletSpeedY = 4;
constexpr double kDiveSpeed = 1.5;
constexpr int kPoints = 10;
constexpr int kScreenBottom = 480;

void TestPlayerShots(GameObject& plane)
{
    for (int s = 0; s < kShotCount; ++s) {
        if (shot_active[s] != 1) continue;
        // There is no armour: a bullet inside is removed here and the plane destroyed, with no
        // sparks and no hit points.
        if (!ShotHitsObject(s, plane.x, plane.x + kShotReach, plane.x, plane.y, plane.y + kShotReach, plane.y))
            continue;
        RemoveShot(s);
        StartDestruction(plane, false);
    }
}

void Fly(GameObject& plane, int i)
{
    MoveObject(plane);
    if (plane.y >= kLeaveAt) {
        plane.firing = 0;
        plane.active = 0;
    }
    // Only even-numbered records fire; the flag goes up on the first frame y passes 0.
    if (plane.y > 0 && i % 2 == 0) plane.firing = 1;
    // A touch sets player_down and destroys the plane, unless down_timer is nonzero.
    if (down_timer == 0 && PlayerTouches(plane.x, plane.y, kBodyReach, kBodyReach, 60, 60)) {
        StartDestruction(plane, false);
        player_down = 1;
    }
    TestPlayerShots(plane);
}

void UpdateBullet(const GameObject& plane, GameObject& bullet)
{
    if (plane.firing == 1) {
        MoveObject(bullet);
        TestBulletAgainstPlayer(bullet);
        return;
    }
    // Until fired, the bullet is pinned at the plane and re-aimed. Fly sets firing before this
    // runs, so the bullet leaves along the previous frame's aim.
    bullet.x = plane.x + kBulletOffsetX;
    bullet.y = plane.y + kBulletOffsetY;
    AimAtPlayer(bullet, kBulletSpeedX, kBulletSpeedY);
}

} // namespace

void UpdateJ7Ws()
{
    for (int i = 0; i < kJ7wCount; ++i) {
        GameObject& plane = j7ws[i];
        // The bullet is updated for every record, live or not.
        if (IsLive(plane)) Fly(plane, i);
        // The clock runs here, while PlayQuickExplosion in the draw pass shows it. Once the clock
        // passes 9, that call frees the record and adds 10 points.
        if (plane.destroyed != 0) ++plane.expl_timer;
        UpdateBullet(plane, j7w_bullets[i]);
    }
}

void DrawJ7Ws()
{
    for (int i = 0; i < kJ7wCount; ++i) {
        GameObject& plane = j7ws[i];
        if (IsLive(plane)) DrawAtObject(plane, j7w_pic);
        if (plane.destroyed != 0) PlayQuickExplosion(plane, plane.x, plane.y, kPoints, &kills);
        // A fired bullet is drawn only while its y is below 480.
        if (plane.firing != 0 && j7w_bullets[i].y < kScreenBottom) DrawAtObject(j7w_bullets[i], eshot_pic);
    }
}

void ResetJ7wForNewGame(int k)
{
    GameObject& plane = j7ws[k];
    plane.x = GameRandomInt(480) + 10;
    // Record 1 starts at -120 and, at 1.5 a frame, passes y 0 after 81 frames.
    plane.y = -40 - 80 * k;
    plane.vx = 0;
    plane.vy = kDiveSpeed;
    plane.firing = plane.expl_timer = plane.destroyed = plane.active = 0;
}
