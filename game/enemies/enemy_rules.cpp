// The rules the enemy aircraft and the ground units share.
#include "enemies/enemy_rules.h"

#include "assets.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include "shared_rules.h"

#include <cmath>

namespace {

constexpr int kQuickExplosionEnd = 9;

} // namespace

bool PlayerInside(const HitBox& box)
{
    // The player's box starts 10 in from player_x and takes its size from shot_w and shot_h. The
    // comparisons are strict, so a player touching an edge counts as outside.
    return player_x + 10 > box.left && player_x + shot_w < box.right && player_y > box.top &&
           player_y + shot_h < box.bottom;
}

bool ShotInside(int shot, const HitBox& box)
{
    return shot_x[shot] > box.left && shot_x[shot] + shot_w < box.right && shot_y[shot] > box.top &&
           shot_y[shot] + shot_h < box.bottom;
}

bool PlayerTouches(double x, double y, double width, double height, int playerWidth, int playerHeight)
{
    // Two rectangles overlap when they share any area; edges that only touch do not count.
    return player_x < x + width && player_x + playerWidth > x && player_y < y + height && player_y + playerHeight > y;
}

bool HitArmour(int& hp, int shot)
{
    const bool destroys = TakeArmouredHit(hp, shot);
    RemoveShot(shot);
    return destroys;
}

void AimAtPlayer(GameObject& bullet, double speedX, double speedY)
{
    // The target is the centre of the player's sprite, truncated to int, and the bullet's centre
    // is taken as 2 in from its corner. For example, dx 30 and dy 40 give distance 50, so vx is
    // 0.6*speedX and vy is 0.8*speedY.
    const int targetX = zero_w / 2 + player_x;
    const int targetY = zero_h / 2 + player_y;
    const double dx = targetX - (bullet.x + 2);
    const double dy = targetY - (bullet.y + 2);
    const double distance = std::sqrt(dx * dx + dy * dy);
    // A bullet sitting exactly on the target would divide by zero, so it falls straight down at
    // speedY instead.
    if (distance == 0) {
        bullet.vx = 0;
        bullet.vy = speedY;
        return;
    }
    bullet.vx = speedX * dx / distance;
    bullet.vy = speedY * dy / distance;
}

int QuickExplosionFrame(int t)
{
    // t 3, 6 and 9 fall in gaps and return -1, so nothing is drawn on those frames.
    if (t < 3) return 0;
    if (t > 3 && t < 6) return 70;
    if (t > 6 && t < 9) return 150;
    return -1;
}

bool PlayQuickExplosion(GameObject& object, double x, double y, int points, int* counter)
{
    const int frame = QuickExplosionFrame(object.expl_timer);
    if (frame >= 0) DrawSmallExplosionFrame(ScreenCoordinate(x), ScreenCoordinate(y), frame);
    // The call returns true only on calls where expl_timer is above 9, after finishing the
    // explosion.
    if (object.expl_timer <= kQuickExplosionEnd) return false;
    FinishExplosion(object, points, counter);
    return true;
}

bool LongExplosionShows(int frame, int t)
{
    switch (frame) {
    // At t 5 only frame 2 shows.
    case 0: return t < 5;
    case 1: return t > 5 && t < 10;
    default: return t > 0 && t < 15;
    }
}

void DrawAtObject(const GameObject& object, int picture)
{
    DrawPicture(ScreenCoordinate(object.x), ScreenCoordinate(object.y), picture, 1);
}

bool IsLive(const GameObject& object) { return object.active == 1 && object.destroyed == 0; }
