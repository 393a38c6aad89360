// The real frame loop, headless, with enemies and ground units armed by the test as a
// stage would arm them: each kind flies, fires, is shot down and explodes as it does
// in play, the trace shows every pool, and the frames are saved as screenshots (into
// VELLANTOR_SHOTS_DIR when set, to be looked at).
#include "assets.h"
#include "boss_state.h"
#include <korvex/core.h>
#include "frame_loop.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include "pools.h"
#include "replay/input_script.h"
#include "replay/trace_writer.h"
#include "screens/title_screen.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

class EnemyRun : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFileEnabled(0);
        ChangeWindowMode(1);
        SelectScreenMode(640, 480, 16, 60);
        SetWaitVSync(0);
        ASSERT_EQ(EngineStartup(), 0);
        SeedRandom(7);
        SetDrawTarget(-2);
        SetTransparentColor(0, 0, 0);
        LoadScenePictures();
        LoadBulletPictures();
        QueryPictureSizes();
        RunTitleScreen(); // the new-game reset, as on the title
        in_game = 1;
        stage = 1;
        scroll_y = 20; // past the scroll that holds fire back
    }
    void TearDown() override { EngineShutdown(); }

    // Runs frames of the real loop, tracing them; the trace's lines are kept.
    void Run(int frames)
    {
        const std::string trace = folder_.file("trace.jsonl");
        ASSERT_EQ(OpenTrace(trace), 0);
        RunFrameLoop(frames);
        CloseTrace();
        std::istringstream lines(ReadWholeFile(trace));
        for (std::string line; std::getline(lines, line);) frames_.push_back(line);
    }

    void Screenshot(const std::string& name)
    {
        const char* kept = std::getenv("VELLANTOR_SHOTS_DIR");
        const std::string path = kept != nullptr ? std::string(kept) + "/" + name : folder_.file(name);
        EXPECT_EQ(SaveScreenshot(path.c_str()), 0);
    }

    // A field of record i of a pool in traced frame f, or -999999 when not listed.
    double Field(size_t f, const std::string& pool, int i, const std::string& field) const
    {
        const std::string& line = frames_.at(f);
        const size_t list = line.find("\"" + pool + "\":[");
        const size_t record = line.find("{\"i\":" + std::to_string(i) + ",", list);
        const size_t end = line.find('}', record);
        const size_t at = line.find("\"" + field + "\":", record);
        if (list == std::string::npos || record == std::string::npos || at > end) return -999999;
        return std::strtod(line.c_str() + at + field.size() + 3, nullptr);
    }

    double Scalar(size_t f, const std::string& name) const
    {
        const std::string& line = frames_.at(f);
        const size_t at = line.find("\"" + name + "\":");
        return at == std::string::npos ? -999999 : std::strtod(line.c_str() + at + name.size() + 3, nullptr);
    }

    WorkingDirectory repository_{KORVEX_SOURCE_DIR};
    TemporaryFolder folder_;
    std::vector<std::string> frames_;
};

void Arm(GameObject& object, double x, double y, double vx, double vy, int hp = 0)
{
    object.x = x;
    object.y = y;
    object.vx = vx;
    object.vy = vy;
    object.hp = hp;
    object.destroyed = object.expl_timer = 0;
    object.active = 1;
}

void ArmAircraft()
{
    for (int k = 0; k < 4; ++k) Arm(j7ws[k], 40 + 70 * k, -10 - 30 * k, 0, 1.5);
    Arm(bearcats[0], 620, 180, -5, 0);
    bearcats[0].angle = 1.6;
    bearcats[0].pattern = 1;
    Arm(ju87s[0], 460, 30, 0, 0.8, 5);
    Arm(gekkos[0], 470, 150, 0, 0.5, 10);
    Arm(bettys[0], 220, 10, 0, 0, 40);
    Arm(bettys[1], 30, 250, 0, 0, 5); // damaged
    Arm(bettys[2], 430, 300, 0, -1, 40); // climbing out far below
    for (int b = 0; b < 2; ++b) {
        bettys[b].pattern = 1;
        bettys[b].angle = 1;
    }
}

void ArmGroundUnits()
{
    lb_x = 60;
    lb_y = 150;
    bs_y = -420; // main turrets 0 and 1 on screen, facing down
    for (GameObject* mounted : {&deck_guns[0], &deck_guns[1], &launchers[0], &launchers[1]})
        Arm(*mounted, 0, 0, 0, 0, 15);
    for (int k = 0; k < kShipTurretCount; ++k) Arm(ship_turrets[k], 332, 0, 0, 0, 30);
    ship_turrets[2].angle = ship_turrets[3].angle = 3.155;
    Arm(cars[0], 300, 490, 0, -5);
    Arm(cars[1], 450, -40, 0, 1);
    cars[1].pattern = 1;
    cars[1].angle = 3.16;
    cars[0].timer = cars[1].timer = 90;
}

void DestroyAll(std::initializer_list<GameObject*> pools, int count)
{
    for (GameObject* pool : pools)
        for (int i = 0; i < count; ++i)
            if (pool[i].active == 1) pool[i].destroyed = 1;
}

TEST_F(EnemyRun, AircraftFlyFireAndExplode)
{
    ArmAircraft();
    Run(40);
    ASSERT_EQ(frames_.size(), 40u);
    // J7W 0 is on screen from its 8th frame and releases its bullet; odd J7Ws never.
    EXPECT_EQ(Field(5, "j7ws", 0, "firing"), 0);
    EXPECT_EQ(Field(6, "j7ws", 0, "firing"), 1);
    EXPECT_EQ(Field(39, "j7ws", 1, "firing"), 0);
    EXPECT_GT(Field(39, "j7w_bullets", 0, "y"), Field(39, "j7ws", 0, "y") + 25);
    EXPECT_EQ(Field(39, "ju87s", 0, "timer"), 40);
    EXPECT_EQ(Field(39, "ju87s", 0, "firing"), 1);
    EXPECT_EQ(Field(39, "bettys", 0, "firing"), 1);
    EXPECT_EQ(Field(39, "bettys", 0, "angle"), 41);
    EXPECT_GT(Field(39, "betty_bullets", 2, "x"), Field(39, "betty_bullets", 0, "x"));
    EXPECT_DOUBLE_EQ(Field(39, "bearcats", 0, "x"), 420);
    Screenshot("enemies-aircraft-flying.png");

    DestroyAll({j7ws, bearcats, ju87s, gekkos, bettys}, 3);
    Run(3);
    Screenshot("enemies-aircraft-exploding.png");
    EXPECT_EQ(Field(42, "gekkos", 0, "expl_timer"), 3);
    Run(19);
    // J7Ws 0..2, the Bearcat, the Ju87, the Gekko, the three Bettys.
    EXPECT_EQ(Scalar(61, "score"), 10 * 3 + 10 + 10 + 100 + 600 * 3);
    EXPECT_EQ(Scalar(61, "kills"), 9);
}

TEST_F(EnemyRun, HeldFireShootsDownAJ7wAndWearsDownAJu87)
{
    std::string error;
    ASSERT_TRUE(LoadInputScript(SourcePath("tests/replays/hold_fire.txt"), &error)) << error;
    Arm(j7ws[1], 290, 100, 0, 1.5);
    Arm(ju87s[0], 275, 60, 0, 0, 5);
    Run(120);
    size_t hit = 0;
    while (hit < frames_.size() && Field(hit, "j7ws", 1, "destroyed") != 1) ++hit;
    ASSERT_LT(hit, frames_.size());
    EXPECT_EQ(Scalar(hit, "kills"), 0);
    EXPECT_EQ(Scalar(hit + 9, "kills"), 0);
    EXPECT_EQ(Scalar(hit + 10, "kills"), 1); // the draw pass counts it at clock 10
    EXPECT_EQ(Scalar(hit + 10, "score"), 10);
    EXPECT_LT(Field(119, "ju87s", 0, "hp"), 5);
    EXPECT_GT(Scalar(119, "draws"), 16 + 5); // the reset's draws, then hit sparks
}

TEST_F(EnemyRun, GroundUnitsDriveFireAndExplode)
{
    ArmGroundUnits();
    Run(60);
    ASSERT_EQ(frames_.size(), 60u);
    EXPECT_DOUBLE_EQ(Field(59, "deck_guns", 1, "x"), 190);
    EXPECT_DOUBLE_EQ(Field(59, "launchers", 0, "y"), 170);
    EXPECT_EQ(Field(59, "launchers", 0, "firing"), 1);
    EXPECT_EQ(Field(59, "cars", 1, "firing"), 1);
    EXPECT_DOUBLE_EQ(Field(59, "ship_turrets", 3, "y"), -225);
    EXPECT_EQ(Field(59, "ship_turrets", 0, "firing"), 1);
    EXPECT_DOUBLE_EQ(Field(59, "ship_turret_bullets", 1, "y"), 413); // released from y 410, 3 a frame
    Screenshot("enemies-ground-firing.png");

    DestroyAll({cars, deck_guns, launchers, ship_turrets}, 2);
    Run(8);
    Screenshot("enemies-ground-exploding.png");
    Run(20);
    EXPECT_EQ(Scalar(85, "ground_kills"), 4);
    EXPECT_EQ(Scalar(85, "kills"), 2);
    EXPECT_EQ(Scalar(85, "score"), 2 * 50 + 4 * 100 + 2 * 100);
}

} // namespace
