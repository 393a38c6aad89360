// The stage intro: the target (or, before the last fight, the warning sign), then
// from frame 51 the pilot's portrait.
#include "stages/stage_intro.h"

#include "assets.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include "stages/stage_script.h"

namespace {

constexpr int kPortraitAfter = 50;
constexpr int kPortraitY = 230;

} // namespace

void DrawStageIntro(const StageScript& script)
{
    if (script.introWarning) DrawPicture(120, 120, keikoku_pic, 1);
    if (stage_timer > kPortraitAfter) DrawPicture(script.introPortraitX, kPortraitY, *script.portrait, 1);
}
