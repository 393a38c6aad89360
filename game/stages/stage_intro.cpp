// The stage intro: the target (or, before the last fight, the warning sign), from
// frame 31 the target's name and from frame 51 the pilot's portrait.
#include "stages/stage_intro.h"

#include "assets.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include <korvex/text.h>
#include "text/game_fonts.h"
#include "stages/stage_script.h"
#include "text/strings.h"

namespace {

constexpr int kNameAfter = 30;
constexpr int kPortraitAfter = 50;
constexpr int kPortraitY = 230;

void DrawHeading(const StageScript& script)
{
    if (script.introWarning) {
        DrawPicture(120, 120, keikoku_pic, 1);
        DrawTextWithDefaultFont(270, 150, Localized("敵機接近中"), 255, 0);
    } else {
        DrawTextWithDefaultFont(150, 150, Localized("攻 撃 目 標 "), 255, 0);
    }
}

} // namespace

void DrawStageIntro(const StageScript& script)
{
    ChangeDefaultFont(DefaultFontFace(), -1);
    DrawHeading(script);
    if (stage_timer > kNameAfter) DrawTextWithDefaultFont(120, 250, Localized(script.targetName), 255, 0);
    if (stage_timer > kPortraitAfter) DrawPicture(script.introPortraitX, kPortraitY, *script.portrait, 1);
}
