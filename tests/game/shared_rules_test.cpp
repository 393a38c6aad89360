// The rules every object kind shares, driven through the real procedures.
#include "assets.h"
#include <korvex/core.h>
#include "game_random.h"
#include "game_state.h"
#include "graphics/draw_batch.h"
#include <korvex/graphics.h>
#include "graphics/image_decode.h"
#include "pools.h"
#include "shared_rules.h"

#include "game_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each test starts from the player at (100, 100) with player_down cleared, a 20 by 20 shot size
// and a zero score, because these are game globals shared by every test in the program.
class SharedRulesTest : public testing::Test {
protected:
    void SetUp() override
    {
        player_x = 100;
        player_y = 100;
        player_down = 0;
        shot_w = 20;
        shot_h = 20;
        score = 0;
    }
};

TEST_F(SharedRulesTest, EnemyBulletTestIsStrictOnEveryEdge)
{
    // The player at (100, 100): x hits for 120 < bx < 140 or bx < 120 < bx + 20,
    // y for 105 < by < 130 or by < 100 < by + 20.
    struct Case {
        double bx, by;
        bool hits;
    } cases[] = {
        {130, 110, true},   {120, 110, false}, {140, 110, false}, {139.5, 110, true},
        {101, 110, true},   {100, 110, false}, {130, 106, true},  {130, 105, false},
        {130, 130, false},  {130, 100, false}, {130, 99, true},   {130, 81, true},
        {130, 80, false},   {100.5, 80.5, true},
    };
    // Each boundary value sits exactly on an edge and must miss. For example, bx = 100 gives 100 <
    // 120 < 120, which is false, while bx = 139.5 passes 120 < 139.5 < 140.
    for (const Case& c : cases) EXPECT_EQ(BulletHitsPlayer(c.bx, c.by), c.hits) << c.bx << ", " << c.by;
}

TEST_F(SharedRulesTest, BulletTestOnlySetsPlayerDownAndLeavesTheBulletFlying)
{
    GameObject bullet{};
    bullet.x = 130;
    bullet.y = 110;
    bullet.vy = 4;
    // The bullet at (130, 110) lies inside the strict box checked above, so the call marks
    // player_down.
    TestBulletAgainstPlayer(bullet);
    EXPECT_EQ(player_down, 1);
    EXPECT_EQ(lives, 0); // the life is counted down by the player's own update
    // The bullet keeps its velocity after the hit: one move takes y from 110 by 4 to 114.
    MoveObject(bullet);
    EXPECT_EQ(bullet.y, 114.0);
}

TEST_F(SharedRulesTest, PlayerBulletSpansAreStrict)
{
    // lo < v < hi, or v < edge < v + extent.
    struct Case {
        double v, lo, hi, edge;
        int extent;
        bool hits;
    } cases[] = {
        {15, 10, 20, 10, 20, true}, {10, 10, 20, 10, 20, false}, {20, 10, 20, 40, 20, false},
        {11, 0, 5, 30, 20, true},   {10, 0, 5, 30, 20, false},   {30, 0, 5, 30, 20, false},
    };
    // Worked cases: {11, 0, 5, 30, 20} fails the span, since 0 < 11 < 5 is false, but passes 11 <
    // 30 < 31. {10, 0, 5, 30, 20} fails both tests, because 10 < 30 < 30 is false.
    for (const Case& c : cases) EXPECT_EQ(ShotSpanHit(c.v, c.lo, c.hi, c.edge, c.extent), c.hits) << c.v;
}

TEST_F(SharedRulesTest, ArmouredTargetTakesOneHitMoreThanItsHitPoints)
{
    shot_x[0] = 200;
    shot_y[0] = 300;
    for (const int hp : {0, 5}) {
        GameObject target{};
        target.hp = hp;
        // The count starts at 1 because the call that finally returns true is a hit too. With hp 5
        // the target goes 5, 4, 3, 2, 1, 0, -1, which is six calls, and hp 0 needs two.
        int hits = 1;
        const long long drawsBefore = RandomDrawCount();
        while (!TakeArmouredHit(target.hp, 0)) ++hits;
        EXPECT_EQ(hits, hp + 1);
        EXPECT_EQ(target.hp, -1);
        // Five random draws per hit, so hp 5 costs 30 draws and hp 0 costs 10.
        EXPECT_EQ(RandomDrawCount() - drawsBefore, 5 * hits); // sparks on every hit
    }
}

TEST_F(SharedRulesTest, DestructionLeavesTheShootersBulletsFlying)
{
    GameObject shooter{};
    shooter.active = 1;
    shooter.firing = 1;
    shooter.timer = 40;
    GameObject bullet{};
    bullet.y = 50;
    bullet.vx = -1;
    bullet.vy = 3;
    // Destruction sets destroyed and zeroes timer but leaves firing at 1. A separate bullet record
    // still moves by its own velocity: x 0 - 1 = -1 and y 50 + 3 = 53.
    StartDestruction(shooter, true);
    EXPECT_EQ(shooter.destroyed, 1);
    EXPECT_EQ(shooter.timer, 0);
    EXPECT_EQ(shooter.firing, 1);
    MoveObject(bullet);
    EXPECT_EQ(bullet.x, -1.0);
    EXPECT_EQ(bullet.y, 53.0);

    shooter.expl_timer = 21;
    kills = 3;
    // The points are added to score (0 + 150), and kills is bumped through the pointer from 3 to
    // 4. The object is deactivated and its destroyed flag is cleared.
    FinishExplosion(shooter, 150, &kills);
    EXPECT_EQ(score, 150);
    EXPECT_EQ(kills, 4);
    EXPECT_EQ(shooter.active, 0);
    EXPECT_EQ(shooter.destroyed, 0);
    EXPECT_EQ(shooter.expl_timer, 21); // cleared only when a stage reuses the record
}

TEST_F(SharedRulesTest, DrawnPositionsTruncateTowardZeroAndNeverOverflow)
{
    struct Case {
        double value;
        int drawn;
    } cases[] = {
        {12.9, 12}, {-12.9, -12}, {-0.5, 0}, {1e300, -1073741824}, {-1e12, -1073741824},
        {std::numeric_limits<double>::quiet_NaN(), -1073741824},
        {std::numeric_limits<double>::infinity(), -1073741824},
    };
    // Values truncate toward zero, so -12.9 gives -12 and -0.5 gives 0. Values too large either
    // way, NaN and infinity all give the same -1073741824, positive 1e300 included.
    for (const Case& c : cases) EXPECT_EQ(ScreenCoordinate(c.value), c.drawn) << c.value;
}

// The back buffer as a PNG's pixels, pending draws included.
std::vector<uint8_t> Screen(const std::string& path)
{
    // Batched draws are flushed before the screenshot; otherwise pictures queued this frame would
    // be missing from it.
    FlushDrawBatch();
    EXPECT_EQ(SaveScreenshot(path.c_str()), 0);
    const std::string png = ReadWholeFile(path);
    PixelImage image{};
    EXPECT_EQ(DecodeImageMemory(png.data(), png.size(), 0, &image), 0);
    // pitch times height bytes are copied, so row padding is compared too, and the copy is taken
    // before the image is released.
    std::vector<uint8_t> pixels(static_cast<uint8_t*>(image.pixels),
                                static_cast<uint8_t*>(image.pixels) + size_t(image.pitch) * image.height);
    ReleasePixelImage(&image);
    return pixels;
}

TEST(HitSparks, FourSparksDrawnOnTheHitFrameOnlyWithTheirDrawsInOrder)
{
    TemporaryFolder folder;
    WorkingDirectory repository(KORVEX_SOURCE_DIR);
    ASSERT_TRUE(StartEngineWithGamePictures());

    ClearTargetScreen();
    const std::vector<uint8_t> blank = Screen(folder.file("blank.png"));

    // Seed 3 draws 1 (of 8), then 5, 4 (of 5), then 9, 6 (of 10).
    ClearTargetScreen();
    // The reference frame draws the picture directly at the four places the seeded spawn must use,
    // in the same order, so a spawn drawing elsewhere or in another order gives different pixels.
    for (const int x : {305, 296, 309, 294}) DrawPicture(x, 195, shot_efect_pic, 1);
    const std::vector<uint8_t> expected = Screen(folder.file("expected.png"));

    // The seed is set just before the spawn, so its draws are the ones listed above.
    SeedRandom(3);
    ClearTargetScreen();
    const long long drawsBefore = RandomDrawCount();
    SpawnHitSparks(200, 300);
    EXPECT_EQ(Screen(folder.file("sparks.png")), expected);
    EXPECT_EQ(RandomDrawCount() - drawsBefore, 5);

    // After the frame is presented and the screen cleared, the screen must equal the blank one, so
    // the sparks are not drawn again on the next frame.
    PresentFrame();
    ClearTargetScreen();
    EXPECT_EQ(Screen(folder.file("next.png")), blank) << "nothing stays drawn";
    // Guards the comparison above against passing only because the sparks drew nothing.
    EXPECT_NE(expected, blank);
    EngineShutdown();
}

} // namespace
