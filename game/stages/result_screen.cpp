// The result screen. Every line is drawn on every frame while its condition holds;
// its points are added on the first such frame only.
#include "stages/result_screen.h"

#include "game_state.h"
#include <korvex/graphics.h>
#include "shared_rules.h"
#include "stages/stage_script.h"

namespace {

constexpr int kPortraitY = 60;
constexpr int kNoLossInStageBonus = 800;
constexpr int kAllDestroyedBonus = 1000;
constexpr int kPacifistBonus = 3000;
constexpr int kAllGunsBonus = 1000;

void AddBonusOnce(int* given, int points)
{
    if (*given != 0) return;
    AddScore(points);
    *given = 1;
}

void GiveForceBonus(const StageScript& script)
{
    if (kills > script.allDestroyedAbove) AddBonusOnce(&bonus_given_c, kAllDestroyedBonus);
    else if (kills == 0) AddBonusOnce(&bonus_given_c, kPacifistBonus);
}

} // namespace

void DrawResultScreen(const StageScript& script)
{
    DrawPicture(script.resultPortraitX, kPortraitY, *script.portrait, 1);
    if (lost_life_in_game == 0) AddBonusOnce(&bonus_given_a, script.noLossSoFarBonus);
    if (lost_life_in_stage == 0) AddBonusOnce(&bonus_given_b, kNoLossInStageBonus);
    GiveForceBonus(script);
    if (script.allGunsDestroyedAt != 0 && ground_kills == script.allGunsDestroyedAt)
        AddBonusOnce(&bonus_given_d, kAllGunsBonus);
}
