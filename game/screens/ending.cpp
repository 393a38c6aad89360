// The ending: "CONGRATULATIONS", the remaining-lives and no-continue bonuses, each
// added once with a bang, then the credits rise from the bottom edge and the game
// returns to the title once they have passed the top.
#include "screens/ending.h"

#include "assets.h"
#include "game_state.h"
#include "screens/credits.h"
#include "screens/stage_background.h"
#include "shared_rules.h"
#include "sounds.h"
#include <korvex/graphics.h>
#include "sound_calls.h"
#include <korvex/text.h>
#include "stages/stage_script.h"
#include "text/strings.h"

namespace {

constexpr int kBonusPhaseEnd = 599;
constexpr int kLivesBonusFrom = 60;
constexpr int kNoContinueBonusFrom = 200;
constexpr int kPointsPerLife = 500;
constexpr int kNoContinueBonus = 2000;
constexpr int kCreditsStartY = 480;
constexpr int kCreditsEndY = -895;
constexpr int kEndingLength = 2000;

uint32_t BonusColour() { return GetColorCode(200, 10, 10); }

void AddBonusOnce(int* given, int points)
{
    if (*given != 0) return;
    PlayEffect(tm2r_bom34_snd);
    AddScore(points);
    *given = 1;
}

void ShowLivesBonus()
{
    const int points = lives * kPointsPerLife;
    DrawFormattedTextWithFont(30, 200, BonusColour(), game_font, Localized("残機清算　　%d　×　500　＝　%d点"), lives,
                              points);
    AddBonusOnce(&bonus_given_a, points);
}

void ShowNoContinueBonus()
{
    DrawFormattedTextWithFont(30, 250, BonusColour(), game_font, "%s", Localized("ノーコンティニュー　+2000点"));
    AddBonusOnce(&bonus_given_b, kNoContinueBonus);
}

void RunBonusPhase()
{
    if (stage_timer > kLivesBonusFrom) ShowLivesBonus();
    if (stage_timer > kNoContinueBonusFrom && no_continue == 1) ShowNoContinueBonus();
    stage_phase = 1;
    deco_y_b = kCreditsStartY;
}

// Raises the roll one pixel; once it has passed the top the title follows.
void AdvanceCredits()
{
    const int r = deco_y_b;
    deco_y_b -= 1;
    if (r >= kCreditsEndY) return;
    in_game = 0;
    StopEffect(bio_sunshine_snd);
    StopTune();
}

} // namespace

void RunEnding()
{
    DrawTextWithDefaultFont(30, 50, "ＣＯＮＧＲＡＴＵＬＡＴＩＯＮＳ！！", 255, 0);
    const int c = stage_timer;
    stage_timer += 1;
    if (c < kBonusPhaseEnd) RunBonusPhase();
    if (stage_timer >= kEndingLength || stage_phase != 1) return;
    AdvanceCredits();
    DrawCredits(deco_y_b);
}

namespace {

// The ending's row of the stage table: no timeline and no result screen, its own
// procedure, and neither the fighter nor the lives icons.
const StageScript kEnding = {
    .portrait = nullptr,
    .introPortraitX = 0,
    .introWarning = false,
    .targetName = nullptr,
    .steps = {},
    .bossActive = nullptr,
    .resultFrom = 0,
    .resultUntil = 0,
    .resultPortraitX = 0,
    .resultWord = nullptr,
    .resultWordX = 0,
    .killsFormat = nullptr,
    .noLossSoFarLine = nullptr,
    .noLossSoFarBonus = 0,
    .allDestroyedAbove = 0,
    .allGunsDestroyedAt = 0,
    .resultScrollBoost = 0,
    .eachFrame = nullptr,
    .run = [](const StageScript&) { RunEnding(); },
    .drawBackground = DrawPlainBackground,
    .tune = "Data\\Sunset_Sunflower.mid",
    .showsFighter = false,
};

} // namespace

const StageScript& EndingScript() { return kEnding; }
