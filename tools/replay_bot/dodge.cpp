// The pilot. Every enemy bullet in flight and every enemy body is turned into a box
// of player positions that would be hit, moved along its speed for the next frames;
// each of the nine moves is held for those frames and scored by how soon and how
// often it runs into a box, plus how far it leaves the fighter from its target.
#include "dodge.h"

#include "boss_state.h"
#include "game_state.h"
#include "object_kinds.h"
#include "pools.h"

#include <cmath>
#include <span>
#include <vector>

namespace {

constexpr int kHorizon = 24;
constexpr double kMargin = 6;
constexpr double kStep = 5;
constexpr double kRestY = 400;

// Player positions (top-left corner) that are hit, at frame 0, and how they move.
struct Threat {
    double left, right, top, bottom, vx, vy, ay;
};

// A bullet at (bx, by) hits the fighter at (px, py) when bx lies in (px, px + 40) and
// by in (py - 20, py + 30): so for px in (bx - 40, bx) and py in (by - 30, by + 20).
void AddBullets(std::vector<Threat>& threats, std::span<const GameObject> bullets, double ay)
{
    for (const GameObject& b : bullets)
        threats.push_back({b.x - 40 - kMargin, b.x + kMargin, b.y - 30 - kMargin, b.y + 20 + kMargin, b.vx, b.vy, ay});
}

// The bullets of every firing body, each body's share of the pool in turn.
void AddOwnedBullets(std::vector<Threat>& threats, const ObjectKind& kind, std::span<const GameObject> bodies)
{
    const size_t share = kind.boss != nullptr ? kind.bullets.records.size() : size_t(kind.bulletsPerBody);
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].firing == 1)
            AddBullets(threats, std::span<const GameObject>(kind.bullets.records).subspan(i * share, share),
                       kind.bulletFallGain);
}

bool HasReach(const BodyReach& r) { return r.left != 0 || r.width != 0 || r.up != 0 || r.height != 0; }

// Every body the fighter could meet now, by the kind's reach: a boss rams as long as
// it is active, exploding or not; the other kinds only while they are not exploding.
void AddBodies(std::vector<Threat>& threats, const ObjectKind& kind, std::span<const GameObject> bodies)
{
    const BodyReach& r = kind.reach;
    if (!HasReach(r)) return;
    for (const GameObject& o : bodies) {
        if (o.active != 1 || (o.destroyed != 0 && kind.boss == nullptr)) continue;
        if (kind.bodyWithinReach != nullptr && !kind.bodyWithinReach(o)) continue;
        threats.push_back({o.x - r.left - kMargin, o.x + r.width + kMargin, o.y - r.up - kMargin,
                           o.y + r.height + kMargin, o.vx, o.vy, 0});
    }
}

std::vector<Threat> SeeThreats()
{
    std::vector<Threat> threats;
    for (const ObjectKind& kind : ObjectKinds()) {
        GameObject boss{};
        std::span<const GameObject> bodies = kind.bodies.records;
        if (kind.boss != nullptr) {
            boss = BossRecord(*kind.boss);
            bodies = std::span<const GameObject>(&boss, 1);
        }
        if (kind.bullets.traceName != nullptr) AddOwnedBullets(threats, kind, bodies);
        AddBodies(threats, kind, bodies);
    }
    return threats;
}

double Clamp(double v, double high) { return v < 0 ? 0 : (v > high ? high : v); }

bool Inside(const Threat& t, int k, double px, double py)
{
    const double dx = t.vx * k, dy = t.vy * k + t.ay * k * (k + 1) / 2;
    return t.left + dx < px && px < t.right + dx && t.top + dy < py && py < t.bottom + dy;
}

// The x the fighter wants: its bullets (22 pixels in from its left) through the
// middle of the boss, or of the lowest enemy on screen.
double TargetX()
{
    if (p61_active == 1) return p61_x + 45 - 32;
    if (b29_active == 1) return b29_x + 125 - 32;
    if (lb_active == 1) return lb_x + 73 - 32;
    if (bs_active == 1) return bs_x + 100 - 32;
    double best = 288, lowest = -1e9;
    for (std::span<const GameObject> kind : {std::span<const GameObject>(j7ws), std::span<const GameObject>(ju87s),
                                              std::span<const GameObject>(gekkos), std::span<const GameObject>(bettys)})
        for (const GameObject& o : kind)
            if (o.active == 1 && o.destroyed == 0 && o.y > -20 && o.y < 300 && o.y > lowest) {
                lowest = o.y;
                best = o.x + 30 - 32;
            }
    return best;
}

double Cost(const std::vector<Threat>& threats, Move move, double targetX)
{
    double cost = 0;
    for (int k = 1; k <= kHorizon; ++k) {
        const double px = Clamp(player_x + move.dx * kStep * k, 576);
        const double py = Clamp(player_y + move.dy * kStep * k, 416);
        for (const Threat& t : threats)
            if (Inside(t, k, px, py)) cost += 1000.0 * (kHorizon + 1 - k);
    }
    const double px = Clamp(player_x + move.dx * kStep, 576), py = Clamp(player_y + move.dy * kStep, 416);
    return cost + std::fabs(px - targetX) / 10 + std::fabs(py - kRestY) / 10;
}

} // namespace

Move ChooseMove()
{
    const std::vector<Threat> threats = player_down == 0 ? SeeThreats() : std::vector<Threat>{};
    const double targetX = TargetX();
    Move best{0, 0};
    double bestCost = 1e300;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const double cost = Cost(threats, {dx, dy}, targetX);
            if (cost < bestCost) {
                bestCost = cost;
                best = {dx, dy};
            }
        }
    return best;
}
