// The HUD: lives icons along the bottom, "SCORE" and "BEST" along the top. The best
// score follows the score up but never down, so the hidden mode's -5000 leaves it.
#include "screens/hud.h"

#include "assets.h"
#include "game_state.h"
#include "sounds.h"
#include <korvex/graphics.h>
#include "sound_calls.h"
#include <korvex/text.h>
#include "stages/stages.h"

namespace {

constexpr int kFirstExtendScore = 10000;
constexpr int kSecondExtendScore = 20000;

void DrawLivesIcons()
{
    for (int i = 0; i < lives; ++i) DrawPicture(30 + 50 * i, 450, zero_pic, 1);
}

// One extra life the first time the score reaches the threshold in a game.
void GrantExtend(int threshold, int* given)
{
    if (score < threshold || *given != 0) return;
    lives += 1;
    *given = 1;
    PlayEffect(power26_snd);
}

} // namespace

void DrawHud()
{
    if (StageShowsFighter(stage)) DrawLivesIcons();
    if (score > best_score) best_score = score;
    GrantExtend(kFirstExtendScore, &extend_1_given);
    GrantExtend(kSecondExtendScore, &extend_2_given);
    const uint32_t black = GetColorCode(0, 0, 0);
    DrawFormattedTextWithFont(100, 5, black, game_font, "SCORE %d", score);
    DrawFormattedTextWithFont(450, 5, black, game_font, "BEST %d", best_score);
}
