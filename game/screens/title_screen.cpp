// The title: the scrolling background under the title picture and the best score,
// the title tune, the start inputs
// (pad Start or button 1, Z, Space) and the hidden mode (V held at the start: -5000
// points and rapid fire).
#include "screens/title_screen.h"

#include "assets.h"
#include "frame_input.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/sound.h>
#include "sound_calls.h"
#include <korvex/text.h>
#include "text/game_fonts.h"
#include "object_kinds.h"
#include "player/player.h"
#include "screens/options_screen.h"
#include "screens/stage_background.h"

namespace {

constexpr int kHiddenModeScore = -5000;
constexpr const char* kTitleTune = "Data\\otokonoryugi.mid";

// The tune is played once and started again whenever it has ended.
void KeepTitleTunePlaying()
{
    if (IsBackgroundMusicPlaying() == 0) PlayTuneOnce(kTitleTune);
}

void DrawTitle()
{
    DrawScrollingTile(haikei1_pic);
    DrawPicture(0, 0, title_pic, 1);
    DrawFormattedTextWithFont(450, 5, GetColorCode(255, 255, 255), game_font, "BEST %d", best_score);
    DrawOptionsCaption(4, 448);
}

void AdvanceTitleScroll()
{
    const int t = scroll_y;
    scroll_y = t + 1;
    if (t > kBackgroundTileHeight) scroll_y = 0;
}

void ResetProgress()
{
    stage = 1;
    lost_life_in_stage = 0;
    lost_life_in_game = 0;
    continue_screen = 0;
    down_timer = 0;
    kills = 0;
    score = 0;
    lives = 2;
}

bool StartInputHeld(int pad)
{
    return (pad & (kPadPause | kPadButton1)) != 0 || GameKeyDown(kKeyZ) != 0 || GameKeyDown(kKeySpace) != 0;
}

void StartGame()
{
    SetDefaultFontSize(32);
    ChangeDefaultFont(DefaultFontFace(), -1);
    StopTune();
    no_continue = 1;
    in_game = 1;
    player_down = 0;
    fire_latch = 0;
    scroll_y = 0;
    if (GameKeyDown(kKeyV) == 1) {
        score = kHiddenModeScore;
        rapid_fire = 1;
    }
}

void ResetForNewGame()
{
    stage_timer = 0;
    stage_phase = 0;
    deco_y_a = 0;
    deco_y_b = 0;
    ResetPlayerForNewGame();
    ResetObjectKindsForNewGame();
    fire_latch = 0;
}

} // namespace

void RunTitleScreen()
{
    const int pad = GamePadState();
    extend_2_given = 0;
    extend_1_given = 0;
    rapid_fire = 0;
    AdvanceTitleScroll();
    KeepTitleTunePlaying();
    ResetProgress();
    DrawTitle();
    if (StartInputHeld(pad)) StartGame();
    ResetForNewGame();
}
