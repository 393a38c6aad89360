// Stage 4: two J7W flights, then the battleship with its main turrets and deck
// guns. The background races while the battleship sinks and on the result screen.
// Its music is a looping sound rather than a tune.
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

constexpr double kFiresDown = 0;
constexpr double kFiresUp = 3.155;
constexpr int kRaceStep = 3;
constexpr int kMusicStartsAt = 2;

void ArmFirstJ7wFlight()
{
    ArmDivingJ7w(0, 250, -150);
    ArmDivingJ7w(1, 320, -100);
    ArmDivingJ7w(2, 390, -150);
}

void ArmSecondJ7wFlight()
{
    ArmDivingJ7w(4, 290, -200);
    ArmDivingJ7w(5, 360, -150);
    ArmDivingJ7w(6, 430, -200);
    ArmDivingJ7w(7, 500, -150);
}

void ArmShipGuns()
{
    const double angles[kShipTurretCount] = {kFiresDown, kFiresDown, kFiresUp, kFiresUp};
    for (int k = 0; k < kShipTurretCount; ++k) {
        Arm(ship_turrets[k]);
        ship_turrets[k].hp = 30;
        ship_turrets[k].angle = angles[k];
    }
    for (int k = 0; k < kDeckGunCount; ++k) {
        Arm(deck_guns[k]);
        deck_guns[k].pattern = 2 + k; // the ship's port and starboard mountings
        deck_guns[k].hp = 20;
    }
}

void ArmBattleship()
{
    bs_x = 230;
    bs_y = -1000;
    bs_vy = 1;
    bs_hp = 100;
    bs_timer = 0;
    bs_destroyed = 0;
    bs_expl_timer = 0;
    bs_active = 1;
    ArmShipGuns();
}

constexpr TimelineStep kTimeline[] = {
    {200, ArmFirstJ7wFlight},
    {260, ArmSecondJ7wFlight},
    {300, ArmBattleship, true},
};

// The music starts on the stage clock's second frame; it does not count as a
// timeline step, so the intro shows in full.
void StartMusicAndRaceWhileSinking(int, bool)
{
    if (stage_phase == 0 && stage_timer == kMusicStartsAt) PlayLoopingEffect(bio_sunshine_snd);
    if (bs_destroyed == 1) scroll_y += kRaceStep;
}

const StageScript kStage4 = {
    .portrait = &ji_kumaso_pic,
    .introPortraitX = 340,
    .introWarning = false,
    .targetName = "超弩級戦艦",
    .steps = kTimeline,
    .bossActive = &bs_active,
    .resultFrom = 800,
    .resultUntil = 1000,
    .resultPortraitX = 150,
    .resultWord = "撃沈",
    .resultWordX = 300,
    .killsFormat = "敵撃破数　%d　／　8　",
    .noLossSoFarLine = "ここまで被撃墜なし　+2500点",
    .noLossSoFarBonus = 2500,
    .allDestroyedAbove = 6,
    .allGunsDestroyedAt = 6,
    .resultScrollBoost = kRaceStep,
    .eachFrame = StartMusicAndRaceWhileSinking,
    .change = {.clearsScroll = false, .clearsGroundKills = false},
    .drawBackground = DrawPlainBackground,
    .tune = nullptr,
    .loopingMusic = &bio_sunshine_snd,
};

} // namespace

const StageScript& Stage4Script() { return kStage4; }
