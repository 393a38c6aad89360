// Stage 3: J7W and Ju87 columns, Bearcat sweeps, two Bettys, cars, then the
// strategic bomber. A bomber formation flies below a cloud layer until the boss
// comes.
#include "assets.h"
#include "boss_state.h"
#include "game_random.h"
#include "game_state.h"
#include "pools.h"
#include "screens/stage_background.h"
#include "stages/arming.h"
#include "stages/stage_script.h"
#include "sound_calls.h"
#include "sounds.h"

namespace {

void ArmJ7wColumn()
{
    // The sound starts before the column is armed.
    PlayEffect(mecha00_snd);
    for (int k = 0; k < 8; ++k) {
        GameObject& j7w = j7ws[k];
        Arm(j7w);
        // Eight J7Ws 70 pixels apart from y -50 to -540, each x 50 plus one random draw, drawn in
        // k order.
        j7w.y = -50 - 70 * k;
        j7w.x = GameRandomInt(380) + 50;
        j7w.firing = 0;
    }
}

void ArmJu87Column()
{
    // Six Ju87s on a diagonal: x 150 to 450 in steps of 60, y -100 to -600 in steps of 100.
    for (int k = 0; k < 6; ++k) ArmJu87(k, 150 + 60 * k, -100 - 100 * k);
}

void ArmBearcatsFromTheLeft()
{
    // x -50, -170, -290, -410 and y 30 to 60, so each one sweeps in later and lower than the last.
    for (int k = 0; k < 4; ++k) ArmSweepingBearcat(k, -50 - 120 * k, 30 + 10 * k, 0);
}

void ArmBetty(int k, double x)
{
    GameObject& betty = bettys[k];
    ArmAt(betty, x, -300);
    betty.pattern = 1;
    betty.hp = 40;
    betty.timer = 0;
    betty.firing = 0;
}

void ArmBearcatsFromTheRightAndBettys()
{
    // Records 4 to 7 start at x 880 to 1060 in steps of 60 and y 70 to 100 in steps of 10, with
    // pattern 1.
    for (int k = 4; k < 8; ++k) ArmSweepingBearcat(k, 880 + 60 * (k - 4), 70 + 10 * (k - 4), 1);
    ArmBetty(0, 120);
    ArmBetty(1, 340);
}

void ArmBearcatsAndCarsFromAbove()
{
    // Arm comes first so that the PlaceBearcat calls below start from cleared explosion state.
    for (int k = 4; k < 8; ++k) Arm(bearcats[k]);
    PlaceBearcat(4, -340, 50, 0);
    PlaceBearcat(5, 940, 50, 1);
    PlaceBearcat(6, -460, 50, 0);
    PlaceBearcat(7, 1060, 50, 1);
    // Three cars at x 200, 300, 400 roll down from y -80 at 1 pixel a frame.
    for (int k = 0; k < 3; ++k) ArmCar(k, 200 + 100 * k, -80, 1, 1, 3.1);
}

void ArmCarsFromBelowAndJ7ws()
{
    // Cars 3 to 5 at x 350, 450, 550 drive up from y 560 at 5 pixels a frame; cars 0 to 2 keep
    // running.
    for (int k = 3; k < 6; ++k) ArmCar(k, 350 + 100 * (k - 3), 560, -5, 0, 0);
    ArmDivingJ7w(0, 200, -150);
    ArmDivingJ7w(1, 270, -100);
    ArmDivingJ7w(2, 340, -150);
}

void ArmStrategicBomber()
{
    b29_x = 250;
    b29_y = -200;
    b29_vx = -1;
    b29_hp = 200;
    b29_timer = 0;
    b29_destroyed = 0;
    b29_expl_timer = 0;
    b29_active = 1;
    PlayTuneOnce(kBossTune); // the stage tune returns when it has ended
}

constexpr TimelineStep kTimeline[] = {
    {200, ArmJ7wColumn},
    {250, ArmJu87Column},
    {350, ArmBearcatsFromTheLeft},
    {550, ArmSecondGekkoPair},
    {800, ArmBearcatsFromTheRightAndBettys},
    {1600, ArmBearcatsAndCarsFromAbove},
    {1900, ArmCarsFromBelowAndJ7ws},
    {2100, ArmStrategicBomber},
};

void ClearFormation() { deco_y_a = deco_y_b = 0; }

// The formation climbs while the clouds drift down; both are gone once the boss
// has come, and stay gone on the result screen.
void MoveFormation(int oldTimer, bool resultScreen)
{
    // For the 1799 frames from 200 through 1998, the formation and the clouds each move one pixel
    // a frame, in opposite directions.
    if (oldTimer >= 200 && oldTimer <= 1998) {
        ++deco_y_b;
        --deco_y_a;
    }
    // Both are reset on every frame past 2300, which keeps them at zero.
    if (oldTimer > 2300) ClearFormation();
    // On the result screen deco_y_b is held at zero whatever the timer.
    if (resultScreen) deco_y_b = 0;
}

const StageScript kStage3 = {
    .portrait = &ji_ryuu_pic,
    .introPortraitX = 340,
    .introWarning = false,
    .targetName = "戦略爆撃機",
    .steps = kTimeline,
    .bossActive = &b29_active,
    .resultFrom = 800,
    .resultUntil = 1000,
    .resultPortraitX = 150,
    .resultWord = "撃墜",
    .resultWordX = 300,
    .killsFormat = "敵撃破数　%d　／　40",
    .noLossSoFarLine = "ここまで被撃墜なし　+2000点",
    .noLossSoFarBonus = 2000,
    .allDestroyedAbove = 38,
    .allGunsDestroyedAt = 0,
    .resultScrollBoost = 0,
    .eachFrame = MoveFormation,
    .change = {.clearsLastBonusFlag = false},
    .drawBackground = DrawFormationBackground,
    .tune = "Data\\Mad_Broker.mid",
};

} // namespace

const StageScript& Stage3Script() { return kStage3; }
