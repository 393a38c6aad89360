// The kinds table's two passes: the draw pass back to front from the land battleship to
// the bomber, the update pass from the fighters to the mounted guns, which follow
// their carriers.
#include "object_kinds.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(std::span<const ObjectKind* const> order)
{
    std::vector<std::string> names;
    for (const ObjectKind* kind : order) names.emplace_back(kind->name);
    return names;
}

TEST(ObjectKinds, PassesRunInTheGamesOrders)
{
    const std::vector<std::string> draw = {"LandBattleship", "Battleship", "DeckGun", "RocketLauncher", "ShipTurret",
                                           "Car", "Betty", "J7W", "Bearcat", "Ju87", "Gekko", "P61", "B29"};
    const std::vector<std::string> update = {"J7W", "Bearcat", "Ju87", "Gekko", "Betty", "Car", "P61",
                                             "LandBattleship", "Battleship", "B29", "DeckGun", "RocketLauncher",
                                             "ShipTurret"};
    EXPECT_EQ(Names(KindsInDrawOrder()), draw);
    EXPECT_EQ(Names(KindsInUpdateOrder()), update);
}

} // namespace
