// The game's pictures load from the shipped Data folder with the sizes the game uses.
#include "assets.h"
#include <korvex/core.h>
#include <korvex/graphics.h>

#include "game_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(GameAssets, EveryPictureLoadsWithItsSize)
{
    // The test runs from KORVEX_SOURCE_DIR, where the shipped Data folder lies, and it must be
    // there before the engine starts and the game's pictures load.
    WorkingDirectory repository(KORVEX_SOURCE_DIR);
    ASSERT_TRUE(StartEngineWithGamePictures());

    const int handles[] = {title_pic, haikei1_pic, haikei2_pic, haikei_kumo_pic, itsu_bomb_pic, shot_efect_pic,
                           big_bomb_pic, ji_otakebi_pic, ji_kamudo_pic, ji_ryuu_pic, ji_kumaso_pic, ji_otakebi2_pic,
                           keikoku_pic, p61_pic, lat_pic, houtou_pic, lat_gun_pic, luncher_pic, b29_pic, b29dam_pic,
                           ship_pic, ship_gun_pic, ship_hou_pic, betty_pic, bettydam_pic, gekko_pic, ju87_pic, j7w_pic,
                           bearcat_pic, car_pic, zero_pic, eshot_pic, erocket_pic, shot_pic};
    // Each handle must be 0 or more, and the message gives the handle's index in this array so
    // that a failing picture can be found.
    for (size_t i = 0; i < std::size(handles); ++i) EXPECT_GE(handles[i], 0) << "picture " << i;

    // Only the title and the ship are measured through the engine. The bullet and fighter sizes
    // are read from the globals that loading filled, and the other fixtures set them to these same
    // 20 and 64.
    int width = 0, height = 0;
    GetPictureSize(title_pic, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    GetPictureSize(ship_pic, &width, &height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 1000);
    EXPECT_EQ(shot_w, 20);
    EXPECT_EQ(shot_h, 20);
    EXPECT_EQ(zero_w, 64);
    EXPECT_EQ(zero_h, 64);
    EXPECT_EQ(eshot_w, 10);
    EXPECT_EQ(eshot_h, 10);
    // The engine is shut down here so that a later test can start it again.
    EngineShutdown();
}

} // namespace
