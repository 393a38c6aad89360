// Stage 2: cars, Bearcat sweeps, a Betty climbing out, Ju87s, then the land
// battleship with its deck guns and rocket launchers. A grey strip grows down the
// background.
#include "assets.h"
#include "boss_state.h"
#include "game_state.h"
#include "pools.h"
#include "screens/stage_background.h"
#include "stages/arming.h"
#include "stages/stage_script.h"
#include "sound_calls.h"
#include "sounds.h"

namespace {

constexpr double kFacingDown = 3.16;

void ArmFiveCars()
{
    ArmCar(0, 150, 490, -5, 0, 0);
    ArmCar(1, 270, 520, -5, 0, 0);
    ArmCar(2, 390, 550, -5, 0, 0);
    ArmCar(3, 100, -280, 1, 1, kFacingDown);
    ArmCar(4, 520, -360, 1, 1, kFacingDown);
}

void ArmJ7wsAndGekko()
{
    ArmDivingJ7w(0, 200, -150);
    ArmDivingJ7w(1, 270, -100);
    ArmDivingJ7w(2, 340, -150);
    ArmAt(gekkos[0], 300, -90);
    gekkos[0].hp = 5;
}

void ArmBearcatsFromTheLeft()
{
    for (int k = 0; k < 8; ++k) ArmSweepingBearcat(k, -50 - 120 * k, 35, 0);
}

// The Betty climbs out from below the screen; only its place, pattern and active
// flag are set.
void ArmCrossingBearcatsAndBetty()
{
    ArmSweepingBearcat(0, -100, 80, 0);
    ArmSweepingBearcat(1, 700, 80, 1);
    ArmSweepingBearcat(2, -220, 80, 0);
    ArmSweepingBearcat(3, 820, 80, 1);
    GameObject& betty = bettys[0];
    betty.x = 220;
    betty.y = 600;
    betty.pattern = 0;
    betty.active = 1;
}

// Bearcat 7 keeps whatever explosion state it had.
void ArmJu87sBearcatsAndTwoCars()
{
    PlayEffect(mecha00_snd);
    ArmJu87(0, 150, -250);
    ArmJu87(1, 210, -200);
    ArmJu87(2, 270, -250);
    for (int k = 4; k < 7; ++k) Arm(bearcats[k]);
    PlaceBearcat(4, -340, 50, 0);
    PlaceBearcat(5, 940, 50, 1);
    PlaceBearcat(6, -460, 50, 0);
    PlaceBearcat(7, 1060, 50, 1);
    ArmCar(0, 100, 560, -5, 0, 0);
    ArmCar(1, 550, 560, -5, 0, 0);
}

void ArmLandBattleship()
{
    lb_active = 1;
    for (GameObject& launcher : launchers) Arm(launcher);
    for (GameObject& gun : deck_guns) Arm(gun);
    PlayLoopingTune(kBossTune);
}

constexpr TimelineStep kTimeline[] = {
    {200, ArmFiveCars},
    {250, ArmJ7wsAndGekko},
    {350, ArmBearcatsFromTheLeft},
    {550, ArmSecondGekkoPair},
    {800, ArmCrossingBearcatsAndBetty},
    {1200, ArmJu87sBearcatsAndTwoCars},
    {2300, ArmLandBattleship},
};

// The strip's lower edge moves down during the attack, its upper edge once the
// boss comes.
void MoveStrip(int oldTimer, bool)
{
    if (oldTimer >= 350 && oldTimer <= 1998) ++deco_y_b;
    if (oldTimer > 2000) ++deco_y_a;
}

const StageScript kStage2 = {
    .portrait = &ji_kamudo_pic,
    .introPortraitX = 300,
    .introWarning = false,
    .targetName = "地上戦艦",
    .steps = kTimeline,
    .bossActive = &lb_active,
    .resultFrom = 0,
    .resultUntil = 200,
    .resultPortraitX = 150,
    .resultWord = "撃破",
    .resultWordX = 300,
    .killsFormat = "敵撃破数　%d　／　34",
    .noLossSoFarLine = "ここまで被撃墜なし　+1500点",
    .noLossSoFarBonus = 1500,
    .allDestroyedAbove = 32,
    .allGunsDestroyedAt = 4,
    .resultScrollBoost = 0,
    .eachFrame = MoveStrip,
    .change = {.clearsGroundKills = false, .placesDecorations = true, .decoYA = 500, .decoYB = -600},
    .drawBackground = DrawStripBackground,
    .tune = "Data\\diver.mid",
};

} // namespace

const StageScript& Stage2Script() { return kStage2; }
