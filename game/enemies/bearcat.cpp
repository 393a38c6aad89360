// Bearcat fighters. Past a turning line of its pattern a Bearcat turns a little every
// frame: its angle, its speed across and its sink rate all change.
#include "enemies/bearcat.h"

#include "assets.h"
#include "enemies/enemy_rules.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include "pools.h"
#include "shared_rules.h"

#include <iterator>

namespace {

// A plane whose y reaches 690 is retired without an explosion.
constexpr double kLeaveAt = 690;
constexpr int kPoints = 10;
// kPivot is both added to the draw corner and passed as the rotation centre, so the picture turns
// about its centre.
constexpr int kPivot = 30; // the picture turns about its centre
constexpr double kAcrossSpeed = 5;
constexpr double kLevelAngle = 1.6;

struct Turn {
    double line;     // the x where the turn starts
    bool beyondLine; // turns while x > line, else while x < line
    double angle, vx, vy;
};

// The table is indexed by pattern. For pattern 1 (entering from the right at vx -5), each frame
// with x below 200 adds -0.06 to the angle, 0.28 to vx and 0.08 to vy. After 18 frames vx is 0.04,
// and the plane has turned back.
constexpr Turn kTurns[] = {
    {400, true, 0.06, -0.28, 0.08},
    {200, false, -0.06, 0.28, 0.08},
    {400, false, -0.06, 0.3, 0.1},
    {400, true, 0.06, -0.3, 0.1},
};

void Steer(GameObject& plane)
{
    // A pattern outside the table flies straight.
    if (plane.pattern < 0 || plane.pattern >= int(std::size(kTurns))) return;
    const Turn& turn = kTurns[plane.pattern];
    // The plane turns every frame it stays past the line. If the turn carries it back across,
    // turning stops.
    if (turn.beyondLine ? plane.x > turn.line : plane.x < turn.line) {
        plane.angle += turn.angle;
        plane.vx += turn.vx;
        plane.vy += turn.vy;
    }
}

bool ShotHits(const GameObject& plane, int s)
{
    return SpanHit(shot_x[s], plane.x - 20, plane.x + 50, plane.x - 20, plane.x, shot_w) &&
           SpanHit(shot_y[s], plane.y, plane.y + 50, plane.y, plane.y, shot_h);
}

void Fly(GameObject& plane)
{
    MoveObject(plane);
    Steer(plane);
    if (plane.y >= kLeaveAt) plane.active = 0;
    // This pairs the plane's 50x30 box against a 60x50 player box.
    if (player_down == 0 && PlayerTouches(plane.x, plane.y, 50, 30, 60, 50)) {
        StartDestruction(plane, false);
        player_down = 1;
    }
    // Every hitting shot is removed, even after destruction has started this frame, so two
    // overlapping shots both vanish.
    for (int s = 0; s < kShotCount; ++s) {
        if (shot_active[s] != 1 || !ShotHits(plane, s)) continue;
        RemoveShot(s);
        StartDestruction(plane, false);
    }
}

} // namespace

void UpdateBearcats()
{
    for (GameObject& plane : bearcats) {
        if (IsLive(plane)) Fly(plane);
        if (plane.destroyed != 0) ++plane.expl_timer;
    }
}

void DrawBearcats()
{
    for (GameObject& plane : bearcats) {
        if (IsLive(plane))
            DrawPictureRotated(ScreenCoordinate(plane.x) + kPivot, ScreenCoordinate(plane.y) + kPivot, kPivot, kPivot,
                               1.0, plane.angle, bearcat_pic, 1, 0);
        // Once expl_timer passes 9, this awards the 10 points and updates the kills counter.
        if (plane.destroyed != 0) PlayQuickExplosion(plane, plane.x, plane.y - 20, kPoints, &kills);
    }
}

void ResetBearcatForNewGame(int k)
{
    GameObject& plane = bearcats[k];
    // k 0 starts at x 640 and k 3 at 1000. k 4 starts at -530 and k 7 at -890.
    const bool fromRight = k < kBearcatCount / 2;
    plane.x = fromRight ? 640 + 120 * k : -530 - 120 * (k - 4);
    plane.y = 35;
    plane.vx = fromRight ? -kAcrossSpeed : kAcrossSpeed;
    plane.vy = 0;
    plane.angle = fromRight ? kLevelAngle : -kLevelAngle;
    plane.pattern = fromRight ? 1 : 0;
    plane.expl_timer = plane.destroyed = plane.active = 0;
}
