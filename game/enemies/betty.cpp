// Betty bombers. Bullets 3i..3i+2 of betty_bullets belong to Betty i. The bomber's
// angle field counts its hovering frames. Its explosion, three large blasts along the
// wings and the tail, is drawn by the update pass.
#include "enemies/betty.h"

#include "assets.h"
#include "enemies/enemy_rules.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include "pools.h"
#include "shared_rules.h"
#include "sound_calls.h"
#include "sounds.h"

namespace {

constexpr double kClimbOutTo = -150;
constexpr double kHoverAt = 10;
constexpr double kHoverFrames = 700;
constexpr int kFireAfter = 4;
constexpr int kCycleEnd = 159;
constexpr int kPoints = 600;
constexpr int kFullHp = 40;
constexpr int kDamagedFrom = 5;
constexpr int kBigFrameX[kLongExplosionFrames] = {0, 105, 210};
constexpr int kBigFrameWidth[kLongExplosionFrames] = {105, 105, 100};
constexpr int kBigFrameHeight = 100;

// In pattern 1 the bomber descends 1 per frame until y reaches 10 while the hover count (angle) is
// 0. After that angle is nonzero, so descent never resumes. The return skips timer++, so no firing
// happens during the descent.
void FollowPattern(GameObject& b)
{
    if (b.pattern == 0) {
        if (b.y > kClimbOutTo) b.vy = -1;
        else b.pattern = 1;
    } else if (b.pattern == 1) {
        if (b.y < kHoverAt && b.angle == 0) {
            b.vy = 1;
            return;
        }
        ++b.timer;
        b.vy = 0;
        // This is a post-increment, so vy becomes -1 from the 702nd hover frame on. Before that,
        // vy is reset to 0 each frame.
        if (b.angle++ > kHoverFrames) b.vy = -1;
        // Clearing active makes UpdateBettys zero the timer and hover count.
        if (b.y < kClimbOutTo) b.active = 0;
    }
}

void RunCycle(GameObject& b)
{
    // FollowPattern steps the timer before this runs. Firing covers timer 5..159, and at 160 the
    // timer returns to 0, giving 155 firing frames in each 160. The bullets park while firing is
    // 0, so every burst starts from the nose.
    if (b.timer > kFireAfter) b.firing = 1;
    if (b.timer > kCycleEnd) {
        b.timer = 0;
        b.firing = 0;
    }
}

bool RamsPlayer(const GameObject& b)
{
    // The first box covers the fuselage, x+30..x+90 by y-10..y+180. The second covers the wings,
    // x-30..x+180 by y+5..y+55. PlayerInside needs the player box wholly inside one of them.
    return PlayerInside({b.x + 30, b.x + 90, b.y - 10, b.y + 180}) ||
           PlayerInside({b.x - 30, b.x + 180, b.y + 5, b.y + 55});
}

bool ShotHits(const GameObject& b, int s)
{
    return ShotInside(s, {b.x - 10, b.x + 180, b.y + 30, b.y + 100}) ||
           ShotInside(s, {b.x + 45, b.x + 130, b.y, b.y + 180});
}

void TestHits(GameObject& b)
{
    if (down_timer == 0 && RamsPlayer(b)) {
        // This is a post-decrement, so destruction comes only when hp was already 0 or less. From
        // 40 hit points, the 41st ram destroys the bomber.
        if (b.hp-- < 1) StartDestruction(b, true);
        PlayEffect(tm2r_crash28r_snd);
        player_down = 1;
    }
    // Shots are tested only while the bomber is not destroyed. HitArmour removes the shot on every
    // hit.
    for (int s = 0; s < kShotCount; ++s)
        if (b.destroyed == 0 && shot_active[s] == 1 && ShotHits(b, s) && HitArmour(b.hp, s))
            StartDestruction(b, true);
}

void Fly(GameObject& b)
{
    // A destroyed bomber holds its position, but its pattern and fire cycle still run.
    if (b.destroyed == 0) MoveObject(b);
    FollowPattern(b);
    RunCycle(b);
    if (BettyWithinReach(b)) TestHits(b);
}

void Explode(GameObject& b)
{
    // This is a pre-increment, so the first drawn t is 1. Frame 0 shows at t 1..4, frame 1 at 6..9
    // and frame 2 at 1..14, drawn over the others.
    const int t = ++b.expl_timer;
    const double places[][2] = {{b.x - 10, b.y}, {b.x + 100, b.y}, {b.x + 40, b.y + 100}};
    for (int frame = 0; frame < kLongExplosionFrames; ++frame) {
        if (!LongExplosionShows(frame, t)) continue;
        for (const auto& place : places)
            DrawPictureRegion(ScreenCoordinate(place[0]), ScreenCoordinate(place[1]), kBigFrameX[frame], 0,
                              kBigFrameWidth[frame], kBigFrameHeight, big_bomb_pic, 1, 0);
    }
    if (t > kLongExplosionEnd) FinishExplosion(b, kPoints, &kills);
}

void PlaceBullet(GameObject& bullet, const GameObject& b, double vx, double vy)
{
    bullet.x = b.x + 80;
    bullet.y = b.y + 50;
    bullet.vx = vx;
    bullet.vy = vy;
}

void UpdateBullets(const GameObject& b, GameObject* bullets)
{
    if (b.firing == 1) {
        for (int j = 0; j < 3; ++j) {
            MoveObject(bullets[j]);
            TestBulletAgainstPlayer(bullets[j]);
        }
        return;
    }
    // The three bullets are parked at x+80, y+50 with speeds (-3,3), (0,4) and (3,3), a three-way
    // fan.
    PlaceBullet(bullets[0], b, -3, 3);
    PlaceBullet(bullets[1], b, 0, 4);
    PlaceBullet(bullets[2], b, 3, 3);
}

void DrawStretched(const GameObject& b, double inset, double size, int picture)
{
    DrawPictureStretched(ScreenCoordinate(b.x + inset), ScreenCoordinate(b.y + inset), ScreenCoordinate(b.x + size),
                         ScreenCoordinate(b.y + size), picture, 1);
}

} // namespace

void UpdateBettys()
{
    for (int i = 0; i < kBettyCount; ++i) {
        GameObject& b = bettys[i];
        if (b.active == 1) Fly(b);
        // An inactive record has its timer and hover count zeroed every frame, so a reactivated
        // bomber descends and hovers anew.
        if (b.active == 0) {
            b.timer = 0;
            b.angle = 0;
        }
        if (b.destroyed != 0) Explode(b);
        // Bullets are handled for every record, active or not.
        UpdateBullets(b, &betty_bullets[3 * i]);
    }
}

// Climbing out far below it is drawn smaller; from five hit points down, damaged.
void DrawBettys()
{
    for (int i = 0; i < kBettyCount; ++i) {
        const GameObject& b = bettys[i];
        if (IsLive(b)) {
            // Climbing out, the bomber is drawn 130 pixels square from a 20-pixel inset; in the
            // run-in it is 170.
            if (b.pattern == 0) DrawStretched(b, 20, 150, betty_pic);
            else DrawStretched(b, 0, 170, b.hp <= kDamagedFrom ? bettydam_pic : betty_pic);
        }
        if (b.firing != 0)
            for (int j = 0; j < 3; ++j) DrawAtObject(betty_bullets[3 * i + j], eshot_pic);
    }
}

bool BettyWithinReach(const GameObject& b) { return b.pattern != 0; }

void ResetBettyForNewGame(int k)
{
    GameObject& b = bettys[k];
    // Pattern and angle are left as they are. UpdateBettys zeroes angle while the record is
    // inactive.
    b.x = b.y = 0;
    b.hp = kFullHp;
    b.timer = b.firing = b.expl_timer = b.destroyed = b.active = 0;
}
