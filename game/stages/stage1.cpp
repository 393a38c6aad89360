// Stage 1: J7Ws, Gekkos, Bearcat sweeps and Ju87s, then the twin-boom fighter.
#include "assets.h"
#include "boss_state.h"
#include "game_random.h"
#include "game_state.h"
#include "pools.h"
#include "screens/stage_background.h"
#include "stages/arming.h"
#include "stages/stage_script.h"
#include "sound_calls.h"

namespace {

void ArmAllJ7ws()
{
    // Only the state fields are reset, so each J7W starts where its record already lies.
    for (GameObject& j7w : j7ws) Arm(j7w);
}

void ArmFirstGekko() { Arm(gekkos[0]); }

void ArmBearcatsFromTheRight()
{
    for (int k = 0; k < 4; ++k) Arm(bearcats[k]);
}

void ArmBearcatsFromTheLeftAndTwoGekkos()
{
    for (int k = 4; k < 8; ++k) Arm(bearcats[k]);
    Arm(gekkos[1]);
    Arm(gekkos[2]);
}

void ArmJ7wColumnAndJu87s()
{
    for (int k = 0; k < 5; ++k) {
        GameObject& j7w = j7ws[k];
        // Five J7Ws 80 pixels apart from y -50 to -370, each x one random draw plus 30, drawn in k
        // order.
        ArmAt(j7w, GameRandomInt(400) + 30, -50 - 80 * k);
        j7w.vx = 0;
        j7w.vy = 1.5;
        j7w.firing = 0;
    }
    // Ju87 0 is left as it is.
    for (int k = 1; k <= 4; ++k) Arm(ju87s[k]);
}

void ArmTwinBoomFighter()
{
    // The boss's leftover speed and explosion state are cleared before it is marked active.
    p61_fast = 0;
    p61_destroyed = 0;
    p61_expl_timer = 0;
    p61_active = 1;
    PlayLoopingTune(kBossTune);
}

// The steps are listed in rising start order, from 200 to 1600.
constexpr TimelineStep kTimeline[] = {
    {200, ArmAllJ7ws},
    {220, ArmFirstGekko},
    {450, ArmBearcatsFromTheRight},
    {500, ArmBearcatsFromTheLeftAndTwoGekkos},
    {900, ArmJ7wColumnAndJu87s},
    {1600, ArmTwinBoomFighter},
};

// A new game may earn the no-loss bonuses again.
void ClearBonusesDuringIntro(int, bool)
{
    // Timer values up to 199 lie before the first timeline step at 200.
    if (stage_phase == 0 && stage_timer <= 199) bonus_given_a = bonus_given_b = 0;
}

// allDestroyedAbove 27 pairs with the 29 in killsFormat, since 28 kills plus the boss make 29;
// allGunsDestroyedAt 0 means this stage has no guns bonus.
const StageScript kStage1 = {
    .portrait = &ji_otakebi_pic,
    .introPortraitX = 300,
    .introWarning = false,
    .targetName = "双胴戦闘機",
    .steps = kTimeline,
    .bossActive = &p61_active,
    .resultFrom = 0,
    .resultUntil = 200,
    .resultPortraitX = 150,
    .resultWord = "撃墜",
    .resultWordX = 300,
    .killsFormat = "敵撃破数　%d　／　29",
    .noLossSoFarLine = "ここまで被撃墜なし　+1000点",
    .noLossSoFarBonus = 1000,
    .allDestroyedAbove = 27,
    .allGunsDestroyedAt = 0,
    .resultScrollBoost = 0,
    .eachFrame = ClearBonusesDuringIntro,
    .drawBackground = DrawPlainBackground,
    .tune = "Data\\Trial.mid",
};

} // namespace

const StageScript& Stage1Script() { return kStage1; }
