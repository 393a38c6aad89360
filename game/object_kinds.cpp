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

// There are thirteen rows. The bosses P61, LandBattleship, Battleship and B29 have only bullet
// pools and point at their globals. Each boss's reset is wrapped in a lambda that ignores k; with
// resetRecords at 1 it is only called with k = 0. Bearcat has no bullet pool.
constexpr ObjectKind kKinds[] = {
    {.name = "J7W", .drawRank = 80, .updateRank = 10, .draw = DrawJ7Ws, .update = UpdateJ7Ws,
     .reset = ResetJ7wForNewGame, .resetRecords = kJ7wCount,
     .bodies = {"j7ws", j7ws}, .bullets = {"j7w_bullets", j7w_bullets},
     .reach = {60, 60, 60, 60}},
    {.name = "Bearcat", .drawRank = 90, .updateRank = 20, .draw = DrawBearcats, .update = UpdateBearcats,
     .reset = ResetBearcatForNewGame, .resetRecords = kBearcatCount,
     .bodies = {"bearcats", bearcats},
     .reach = {60, 50, 50, 30}},
    {.name = "Ju87", .drawRank = 100, .updateRank = 30, .draw = DrawJu87s, .update = UpdateJu87s,
     .reset = ResetJu87ForNewGame, .resetRecords = kJu87Count,
     .bodies = {"ju87s", ju87s}, .bullets = {"ju87_bullets", ju87_bullets}, .bulletsPerBody = 2,
     .reach = {60, 60, 60, 60}},
    {.name = "Gekko", .drawRank = 110, .updateRank = 40, .draw = DrawGekkos, .update = UpdateGekkos,
     .reset = ResetGekkoForNewGame, .resetRecords = kGekkoCount,
     .bodies = {"gekkos", gekkos}, .bullets = {"gekko_bullets", gekko_bullets},
     .reach = {40, 100, 10, 80}},
    {.name = "Betty", .drawRank = 70, .updateRank = 50, .draw = DrawBettys, .update = UpdateBettys,
     .reset = ResetBettyForNewGame, .resetRecords = kBettyCount,
     .bodies = {"bettys", bettys}, .bullets = {"betty_bullets", betty_bullets}, .bulletsPerBody = 3,
     .reach = {40, 180, 10, 180}, .bodyWithinReach = BettyWithinReach},
    {.name = "Car", .drawRank = 60, .updateRank = 60, .draw = DrawCars, .update = UpdateCars,
     .reset = ResetCarForNewGame, .resetRecords = kCarCount,
     .bodies = {"cars", cars}, .bullets = {"car_rockets", car_rockets}, .bulletFallGain = kRocketFallGain},
    {.name = "DeckGun", .drawRank = 30, .updateRank = 110, .draw = DrawDeckGuns, .update = UpdateDeckGuns,
     .reset = ResetDeckGunForNewGame, .resetRecords = kDeckGunCount,
     .bodies = {"deck_guns", deck_guns}, .bullets = {"deck_gun_bullets", deck_gun_bullets}},
    {.name = "RocketLauncher", .drawRank = 40, .updateRank = 120, .draw = DrawRocketLaunchers,
     .update = UpdateRocketLaunchers, .reset = ResetRocketLauncherForNewGame, .resetRecords = kLauncherCount,
     .bodies = {"launchers", launchers}, .bullets = {"launcher_rockets", launcher_rockets},
     .bulletFallGain = kRocketFallGain},
    {.name = "ShipTurret", .drawRank = 50, .updateRank = 130, .draw = DrawShipTurrets, .update = UpdateShipTurrets,
     .reset = ResetShipTurretForNewGame, .resetRecords = kShipTurretCount,
     .bodies = {"ship_turrets", ship_turrets}, .bullets = {"ship_turret_bullets", ship_turret_bullets},
     .bulletsPerBody = 2},
    {.name = "P61", .drawRank = 120, .updateRank = 70, .draw = DrawP61, .update = UpdateP61,
     .reset = [](int) { ResetP61ForNewGame(); }, .resetRecords = 1,
     .bullets = {"p61_bullets", p61_bullets},
     .reach = {60, 60, 50, 50}, .boss = &kP61Globals},
    {.name = "LandBattleship", .drawRank = 10, .updateRank = 80, .draw = DrawLandBattleship,
     .update = UpdateLandBattleship, .reset = [](int) { ResetLandBattleshipForNewGame(); }, .resetRecords = 1,
     .bullets = {"land_battleship_bullets", land_battleship_bullets},
     .boss = &kLandBattleshipGlobals},
    {.name = "Battleship", .drawRank = 20, .updateRank = 90, .draw = DrawBattleship, .update = UpdateBattleship,
     .reset = [](int) { ResetBattleshipForNewGame(); }, .resetRecords = 1,
     .bullets = {"battleship_bullets", battleship_bullets},
     .boss = &kBattleshipGlobals},
    {.name = "B29", .drawRank = 130, .updateRank = 100, .draw = DrawB29, .update = UpdateB29,
     .reset = [](int) { ResetB29ForNewGame(); }, .resetRecords = 1,
     .bullets = {"b29_bullets", b29_bullets},
     .reach = {50, 200, 20, 200}, .boss = &kB29Globals},
};

// The row count, 13, which sizes both order arrays.
constexpr size_t kKindCount = std::size(kKinds);
using KindOrder = std::array<const ObjectKind*, kKindCount>;

// The rows sorted by one rank column.
constexpr KindOrder InRankOrder(int ObjectKind::*rank)
{
    // An insertion sort run at compile time. Each row slides earlier only past rows of a higher
    // rank, so ties keep table order. For the update ranks the result starts J7W 10, Bearcat 20,
    // Ju87 30 and ends DeckGun 110, RocketLauncher 120, ShipTurret 130.
    KindOrder order{};
    for (size_t i = 0; i < kKindCount; ++i) {
        size_t j = i;
        for (; j > 0 && order[j - 1]->*rank > kKinds[i].*rank; --j) order[j] = order[j - 1];
        order[j] = &kKinds[i];
    }
    return order;
}

constexpr bool RanksDiffer(int ObjectKind::*rank)
{
    const KindOrder order = InRankOrder(rank);
    // After sorting, equal ranks are neighbours, so comparing each adjacent pair finds any
    // duplicate.
    for (size_t i = 1; i < kKindCount; ++i)
        if (order[i - 1]->*rank == order[i]->*rank) return false;
    return true;
}

// A table edit that gives two kinds the same rank fails to compile, rather than leaving their
// order to table position.
static_assert(RanksDiffer(&ObjectKind::drawRank), "two kinds share a draw rank");
static_assert(RanksDiffer(&ObjectKind::updateRank), "two kinds share an update rank");

// Built at compile time; the pointers point into kKinds, which has static storage and lasts as
// long as the program.
constexpr KindOrder kDrawOrder = InRankOrder(&ObjectKind::drawRank);
constexpr KindOrder kUpdateOrder = InRankOrder(&ObjectKind::updateRank);

// The largest resetRecords in the table is 8, shared by J7W, Bearcat and Ju87; it bounds the outer
// loop of the reset.
constexpr int kMostResetRecords =
    std::max_element(std::begin(kKinds), std::end(kKinds), [](const ObjectKind& a, const ObjectKind& b) {
        return a.resetRecords < b.resetRecords;
    })->resetRecords;

} // namespace

// Spans over static arrays, so callers may keep them.
std::span<const ObjectKind> ObjectKinds() { return kKinds; }
std::span<const ObjectKind* const> KindsInDrawOrder() { return kDrawOrder; }
std::span<const ObjectKind* const> KindsInUpdateOrder() { return kUpdateOrder; }

void DrawObjectKinds()
{
    // Back to front: LandBattleship (10) is drawn first and B29 (130) last.
    for (const ObjectKind* kind : kDrawOrder) kind->draw();
}

void UpdateObjectKinds()
{
    // Fighters move first and the mounted guns last, after the kinds that carry them.
    for (const ObjectKind* kind : kUpdateOrder) kind->update();
}

void ResetObjectKindsForNewGame()
{
    // Index by index. At k = 0 every row resets. At k = 3 only J7W, Bearcat, Ju87, Car and
    // ShipTurret reset, the kinds with at least 4 records. At k = 6 and 7 only J7W, Bearcat and
    // Ju87 reset.
    for (int k = 0; k < kMostResetRecords; ++k)
        for (const ObjectKind& kind : kKinds)
            if (k < kind.resetRecords) kind.reset(k);
}
