// The table of object kinds. Rows stand in the order of the trace's pools; the two
// rank columns give the draw pass (the land battleship at the back, the bomber in
// front) and the update pass (the fighters first, the mounted guns last, after the
// carriers that move them).
#include "object_kinds.h"

#include "bosses/b29.h"
#include "bosses/battleship.h"
#include "bosses/land_battleship.h"
#include "bosses/p61.h"
#include "enemies/bearcat.h"
#include "enemies/betty.h"
#include "enemies/gekko.h"
#include "enemies/j7w.h"
#include "enemies/ju87.h"
#include "ground/car.h"
#include "ground/deck_gun.h"
#include "ground/rocket_launcher.h"
#include "ground/rockets.h"
#include "ground/ship_turret.h"
#include "pools.h"

#include <algorithm>
#include <array>

namespace {

constexpr ObjectKind kKinds[] = {
    {.name = "J7W", .drawRank = 8, .updateRank = 1, .draw = DrawJ7Ws, .update = UpdateJ7Ws,
     .reset = ResetJ7wForNewGame, .resetRecords = kJ7wCount,
     .bodies = {"j7ws", j7ws}, .bullets = {"j7w_bullets", j7w_bullets},
     .reach = {60, 60, 60, 60}},
    {.name = "Bearcat", .drawRank = 9, .updateRank = 2, .draw = DrawBearcats, .update = UpdateBearcats,
     .reset = ResetBearcatForNewGame, .resetRecords = kBearcatCount,
     .bodies = {"bearcats", bearcats},
     .reach = {60, 50, 50, 30}},
    {.name = "Ju87", .drawRank = 10, .updateRank = 3, .draw = DrawJu87s, .update = UpdateJu87s,
     .reset = ResetJu87ForNewGame, .resetRecords = kJu87Count,
     .bodies = {"ju87s", ju87s}, .bullets = {"ju87_bullets", ju87_bullets}, .bulletsPerBody = 2,
     .reach = {60, 60, 60, 60}},
    {.name = "Gekko", .drawRank = 11, .updateRank = 4, .draw = DrawGekkos, .update = UpdateGekkos,
     .reset = ResetGekkoForNewGame, .resetRecords = kGekkoCount,
     .bodies = {"gekkos", gekkos}, .bullets = {"gekko_bullets", gekko_bullets},
     .reach = {40, 100, 10, 80}},
    {.name = "Betty", .drawRank = 7, .updateRank = 5, .draw = DrawBettys, .update = UpdateBettys,
     .reset = ResetBettyForNewGame, .resetRecords = kBettyCount,
     .bodies = {"bettys", bettys}, .bullets = {"betty_bullets", betty_bullets}, .bulletsPerBody = 3,
     .reach = {40, 180, 10, 180}, .bodyWithinReach = BettyWithinReach},
    {.name = "Car", .drawRank = 6, .updateRank = 6, .draw = DrawCars, .update = UpdateCars,
     .reset = ResetCarForNewGame, .resetRecords = kCarCount,
     .bodies = {"cars", cars}, .bullets = {"car_rockets", car_rockets}, .bulletFallGain = kRocketFallGain},
    {.name = "DeckGun", .drawRank = 3, .updateRank = 11, .draw = DrawDeckGuns, .update = UpdateDeckGuns,
     .reset = ResetDeckGunForNewGame, .resetRecords = kDeckGunCount,
     .bodies = {"deck_guns", deck_guns}, .bullets = {"deck_gun_bullets", deck_gun_bullets}},
    {.name = "RocketLauncher", .drawRank = 4, .updateRank = 12, .draw = DrawRocketLaunchers,
     .update = UpdateRocketLaunchers, .reset = ResetRocketLauncherForNewGame, .resetRecords = kLauncherCount,
     .bodies = {"launchers", launchers}, .bullets = {"launcher_rockets", launcher_rockets},
     .bulletFallGain = kRocketFallGain},
    {.name = "ShipTurret", .drawRank = 5, .updateRank = 13, .draw = DrawShipTurrets, .update = UpdateShipTurrets,
     .reset = ResetShipTurretForNewGame, .resetRecords = kShipTurretCount,
     .bodies = {"ship_turrets", ship_turrets}, .bullets = {"ship_turret_bullets", ship_turret_bullets},
     .bulletsPerBody = 2},
    {.name = "P61", .drawRank = 12, .updateRank = 7, .draw = DrawP61, .update = UpdateP61,
     .reset = [](int) { ResetP61ForNewGame(); }, .resetRecords = 1,
     .bullets = {"p61_bullets", p61_bullets},
     .reach = {60, 60, 50, 50}, .boss = P61Record},
    {.name = "LandBattleship", .drawRank = 1, .updateRank = 8, .draw = DrawLandBattleship,
     .update = UpdateLandBattleship, .reset = [](int) { ResetLandBattleshipForNewGame(); }, .resetRecords = 1,
     .bullets = {"land_battleship_bullets", land_battleship_bullets},
     .boss = LandBattleshipRecord},
    {.name = "Battleship", .drawRank = 2, .updateRank = 9, .draw = DrawBattleship, .update = UpdateBattleship,
     .reset = [](int) { ResetBattleshipForNewGame(); }, .resetRecords = 1,
     .bullets = {"battleship_bullets", battleship_bullets},
     .boss = BattleshipRecord},
    {.name = "B29", .drawRank = 13, .updateRank = 10, .draw = DrawB29, .update = UpdateB29,
     .reset = [](int) { ResetB29ForNewGame(); }, .resetRecords = 1,
     .bullets = {"b29_bullets", b29_bullets},
     .reach = {50, 200, 20, 200}, .boss = B29Record},
};

constexpr size_t kKindCount = std::size(kKinds);
using KindOrder = std::array<const ObjectKind*, kKindCount>;

// The rows sorted by one rank column; the ranks must be 1 .. the number of rows.
constexpr KindOrder InRankOrder(int ObjectKind::*rank)
{
    KindOrder order{};
    for (const ObjectKind& kind : kKinds) order[size_t(kind.*rank - 1)] = &kind;
    return order;
}

constexpr bool RanksAreAPermutation(int ObjectKind::*rank)
{
    std::array<bool, kKindCount> seen{};
    for (const ObjectKind& kind : kKinds) {
        const int r = kind.*rank;
        if (r < 1 || r > int(kKindCount) || seen[size_t(r - 1)]) return false;
        seen[size_t(r - 1)] = true;
    }
    return true;
}

static_assert(RanksAreAPermutation(&ObjectKind::drawRank), "every kind needs its own draw rank, 1 .. kinds");
static_assert(RanksAreAPermutation(&ObjectKind::updateRank), "every kind needs its own update rank, 1 .. kinds");

constexpr KindOrder kDrawOrder = InRankOrder(&ObjectKind::drawRank);
constexpr KindOrder kUpdateOrder = InRankOrder(&ObjectKind::updateRank);

constexpr int kMostResetRecords =
    std::max_element(std::begin(kKinds), std::end(kKinds), [](const ObjectKind& a, const ObjectKind& b) {
        return a.resetRecords < b.resetRecords;
    })->resetRecords;

} // namespace

std::span<const ObjectKind> ObjectKinds() { return kKinds; }
std::span<const ObjectKind* const> KindsInDrawOrder() { return kDrawOrder; }
std::span<const ObjectKind* const> KindsInUpdateOrder() { return kUpdateOrder; }

void DrawObjectKinds()
{
    for (const ObjectKind* kind : kDrawOrder) kind->draw();
}

void UpdateObjectKinds()
{
    for (const ObjectKind* kind : kUpdateOrder) kind->update();
}

void ResetObjectKindsForNewGame()
{
    for (int k = 0; k < kMostResetRecords; ++k)
        for (const ObjectKind& kind : kKinds)
            if (k < kind.resetRecords) kind.reset(k);
}
