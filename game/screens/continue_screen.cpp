// The continue screen runs at about ten frames a second: each frame waits 100 ms, and
// a choice waits a little longer so the pressed button is not taken again in play.
#include "screens/continue_screen.h"

#include "frame_input.h"
#include "game_state.h"
#include "game_wait.h"
#include "sounds.h"
#include <korvex/input.h>
#include "sound_calls.h"
#include <korvex/text.h>
#include "text/strings.h"

namespace {

constexpr int kFrameWait = 100;
constexpr int kChoiceWait = 200;
constexpr int kContinueY = 260;
constexpr int kGiveUpY = 300;
constexpr int kLivesOnContinue = 2;

void MoveCursor(int pad)
{
    if ((pad & kPadUp) != 0 || GameKeyDown(kKeyUp) == 1) continue_choice = 0;
    if ((pad & kPadDown) != 0 || GameKeyDown(kKeyDown) == 1) continue_choice = 1;
    DrawTextWithDefaultFont(130, continue_choice == 1 ? kGiveUpY : kContinueY, "⇒", 255, 0);
}

bool ChoiceInputHeld(int pad)
{
    return (pad & kPadButton1) != 0 || GameKeyDown(kKeyZ) != 0 || GameKeyDown(kKeySpace) != 0;
}

void GiveUp()
{
    StopEffect(bio_sunshine_snd);
    StopTune();
    in_game = 0;
}

void ContinuePlay()
{
    score = 0;
    continue_screen = 0;
    no_continue = 0;
    GameWait(kChoiceWait);
    lives = kLivesOnContinue;
}

} // namespace

void RunContinueScreen()
{
    const int pad = GamePadState();
    GameWait(kFrameWait);
    DrawTextWithDefaultFont(170, kContinueY, Localized("コンティニュー"), 255, 0);
    DrawTextWithDefaultFont(170, kGiveUpY, Localized("あきらめる"), 255, 0);
    MoveCursor(pad);
    if (!ChoiceInputHeld(pad)) return;
    GameWait(kChoiceWait);
    if (continue_choice == 1) {
        GiveUp();
    } else {
        ContinuePlay();
    }
}
