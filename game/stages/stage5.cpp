// Stage 5: a warning, then the twin-boom fighter again, fast, and nothing else.
#include "assets.h"
#include "boss_state.h"
#include "screens/stage_background.h"
#include "stages/stage_script.h"

namespace {

// Places the fighter above the screen with p61_fast set and clears its destruction and explosion
// state; p61_active is what bossActive points at, so the stage waits until it falls back to 0.
void ArmFastTwinBoomFighter()
{
    p61_x = 150;
    p61_y = -100;
    p61_fast = 1;
    p61_hp = 60;
    p61_destroyed = 0;
    p61_expl_timer = 0;
    p61_active = 1;
}

// The boss is the only step, so it arms at clock 200, right after the intro's last frame 199, and
// phase 1 is already the boss phase.
constexpr TimelineStep kTimeline[] = {
    {200, ArmFastTwinBoomFighter},
};

const StageScript kStage5 = {
    .portrait = &ji_otakebi2_pic,
    .introPortraitX = 320,
    .introWarning = true,
    .targetName = "双胴戦闘機",
    .steps = kTimeline,
    .bossActive = &p61_active,
    .resultFrom = 800,
    .resultUntil = 1000,
    .resultPortraitX = 90,
    .resultWord = "撃墜",
    .resultWordX = 320,
    .killsFormat = "敵撃破数　%d　／　1　",
    .noLossSoFarLine = "ここまで被撃墜なし　+3000点",
    .noLossSoFarBonus = 3000,
    .allDestroyedAbove = -1, // always: there is no force but the boss
    .allGunsDestroyedAt = 0,
    .resultScrollBoost = 0,
    .eachFrame = nullptr,
    .change = {.clearsLifeLostInStage = false, .clearsGroundKills = false},
    .drawBackground = DrawPlainBackground,
    .tune = "Data\\Trial.mid",
    .clock = {.step = 4, .wrapTo = 3},
};

} // namespace

const StageScript& Stage5Script() { return kStage5; }
