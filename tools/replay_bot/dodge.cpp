// The pilot. Every enemy bullet in flight and every enemy body is turned into a box
// of player positions that would be hit, moved along its speed for the next frames;
// each of the nine moves is held for those frames and scored by how soon and how
// often it runs into a box, plus how far it leaves the fighter from its target.
#include "dodge.h"

#include "boss_state.h"
#include "game_state.h"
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
void AddBullets(std::vector<Threat>& threats, std::span<const GameObject> bullets, double ay = 0)
{
    for (const GameObject& b : bullets)
        threats.push_back({b.x - 40 - kMargin, b.x + kMargin, b.y - 30 - kMargin, b.y + 20 + kMargin, b.vx, b.vy, ay});
}

void AddOwnedBullets(std::vector<Threat>& threats, std::span<const GameObject> owners,
                     std::span<const GameObject> bullets, int perOwner, double ay = 0)
{
    for (size_t i = 0; i < owners.size(); ++i)
        if (owners[i].firing == 1) AddBullets(threats, bullets.subspan(i * size_t(perOwner), size_t(perOwner)), ay);
}

// A body reaching `ahead` to the left of and above its x and y and `width` by
// `height` beyond them.
void AddBody(std::vector<Threat>& threats, const GameObject& o, double left, double width, double up, double height)
{
    threats.push_back({o.x - left - kMargin, o.x + width + kMargin, o.y - up - kMargin, o.y + height + kMargin, o.vx,
                       o.vy, 0});
}

void AddBodies(std::vector<Threat>& threats, std::span<const GameObject> kind, double left, double width, double up,
               double height)
{
    for (const GameObject& o : kind)
        if (o.active == 1 && o.destroyed == 0) AddBody(threats, o, left, width, up, height);
}

GameObject BossAsObject(double x, double y, double vx, double vy)
{
    GameObject boss{};
    boss.x = x;
    boss.y = y;
    boss.vx = vx;
    boss.vy = vy;
    return boss;
}

std::vector<Threat> SeeThreats()
{
    std::vector<Threat> threats;
    AddOwnedBullets(threats, j7ws, j7w_bullets, 1);
    AddOwnedBullets(threats, ju87s, ju87_bullets, 2);
    AddOwnedBullets(threats, gekkos, gekko_bullets, 1);
    AddOwnedBullets(threats, bettys, betty_bullets, 3);
    AddOwnedBullets(threats, cars, car_rockets, 1, 0.1);
    AddOwnedBullets(threats, deck_guns, deck_gun_bullets, 1);
    AddOwnedBullets(threats, launchers, launcher_rockets, 1, 0.1);
    AddOwnedBullets(threats, ship_turrets, ship_turret_bullets, 2);
    if (p61_firing == 1) AddBullets(threats, p61_bullets);
    if (lb_firing == 1) AddBullets(threats, land_battleship_bullets);
    if (bs_firing == 1) AddBullets(threats, battleship_bullets);
    if (b29_firing == 1) AddBullets(threats, b29_bullets);
    AddBodies(threats, j7ws, 60, 60, 60, 60);
    AddBodies(threats, bearcats, 60, 50, 50, 30);
    AddBodies(threats, ju87s, 60, 60, 60, 60);
    AddBodies(threats, gekkos, 40, 100, 10, 80);
    for (const GameObject& betty : bettys)
        if (betty.active == 1 && betty.destroyed == 0 && betty.pattern != 0) AddBody(threats, betty, 40, 180, 10, 180);
    if (p61_active == 1) AddBody(threats, BossAsObject(p61_x, p61_y, p61_vx, p61_vy), 60, 60, 50, 50);
    if (b29_active == 1) AddBody(threats, BossAsObject(b29_x, b29_y, b29_vx, b29_vy), 50, 200, 20, 200);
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
