// Each pass clears the screen, then shows the title, or draws every object where it
// stood and, unless paused or on the continue screen, runs the stage and the updates;
// then it presents. Kinds are drawn and updated in the orders of the kinds table.
#include "frame_loop.h"

#include "frame_input.h"
#include "game_folders.h"
#include "game_state.h"
#include "local_time.h"
#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/text.h>
#include "object_kinds.h"
#include "player/player.h"
#include "screens/continue_screen.h"
#include "screens/hud.h"
#include "screens/menu_screens.h"
#include "screens/notice_overlay.h"
#include "screens/options_screen.h"
#include "screens/replay_list_screen.h"
#include "screens/stage_background.h"
#include "screens/title_screen.h"
#include "stages/stages.h"
#include "replay/game_recorder.h"
#include "replay/screenshot_schedule.h"
#include "replay/sound_recording.h"
#include "settings/setting_keys.h"
#include "replay/trace_writer.h"
#include "sound_calls.h"
#include "sound_device_notice.h"
#include "text/strings.h"


namespace {

constexpr int kPauseAllowedAboveScroll = 100;

bool PauseInputHeld() { return (GamePadState() & kPadPause) != 0 || GameKeyDown(kKeySpace) == 1; }


// F2 on the title opens the replay list; the title stands still while it is open.
// -1 when the window was closed there.
int OpenReplayListOnF2()
{
    if (in_game != 0 || IsKeyPressed(kKeyF2) == 0) return 0;
    return RunReplayListScreen();
}

// Everything where it stood at the end of the previous frame, back to front.
void RunDrawPass()
{
    DrawStageBackground();
    DrawObjectKinds();
}

// The continue question stands in for the fighter, which is not drawn in the ending
// either; the HUD is drawn over both.
void DrawPlayerOrContinueScreenAndHud()
{
    if (continue_screen == 1) {
        RunContinueScreen();
    } else if (StageShowsFighter(stage)) {
        DrawPlayer();
    }
    DrawHud();
}

// The current stage's procedure, then every kind's update, the player last.
void RunStageAndUpdatePass()
{
    RunStage(stage);
    UpdateObjectKinds();
    UpdatePlayer();
}

void RunGameFrame(bool* paused)
{
    UpdatePauseToggle(paused);
    RunDrawPass();
    DrawPlayerOrContinueScreenAndHud();
    if (*paused) DrawTextWithDefaultFont(180, 200, Localized("ポーズ中"), 255, 0);
    if (*paused) DrawOptionsCaption(180, 244);
    if (!*paused && continue_screen == 0) RunStageAndUpdatePass();
}

} // namespace

// F12 saves the frame as screenshot-<date-time>.png in the folder the game was started
// in, once per press. It reads the real keyboard, also during a replay.
void SaveScreenshotOnF12()
{
    if (IsKeyPressed(kKeyF12) == 0) return;
    SaveGameScreenshot(LocalTimeText("screenshot-%Y%m%d-%H%M%S.png").c_str());
}

void UpdatePauseToggle(bool* paused)
{
    if (!PauseInputHeld() || continue_screen == 1) {
        pause_latch = 0;
    } else if (pause_latch == 0 && scroll_y > kPauseAllowedAboveScroll) {
        pause_latch = 1;
        *paused = !*paused;
    }
}

void RunFramePass(long long frame, bool* paused)
{
    BeginInputFrame(frame);
    ClearStartedSounds();
    ClearTargetScreen();
    if (in_game == 0) {
        RunTitleScreen();
        *paused = false;
    } else {
        RunGameFrame(paused);
    }
    WriteTraceFrame(frame, *paused);
}

bool RunDisplayedFrame(FrameLoopState* state)
{
    NoticeSoundDevice();
    const bool gameFrame = !MenuScreenOpen();
    if (gameFrame) {
        RunFramePass(state->frame, &state->paused);
        RecordGameFrame();
        if (in_game == 0 && ReplayListAvailable()) DrawReplayListCaption();
    } else {
        RunMenuScreenFrame();
    }
    DrawNotices(SettingsInUse().muted);
    SaveScreenshotOnF12();
    if (gameFrame) TakeScheduledScreenshots(state->frame++);
    HandleSettingKeys();
    PresentFrame();
    RecordFrameSound();
    if (state->maxFrames >= 0 && state->frame >= state->maxFrames) return false;
    if (PumpMessages() < 0) return false;
    // Escape that closed a screen quits only once let go and held again.
    state->escapeHeld = (state->escapeHeld || !gameFrame) && IsKeyDown(kKeyEscape) != 0;
    if (MenuScreenOpen() || state->escapeHeld) return true;
    if (GameKeyDown(kKeyEscape) == 1) return false;
    if (OpenReplayListOnF2() < 0) return false;
    OpenOptionsOnRequest(in_game == 0 || state->paused);
    return true;
}

void RunFrameLoop(long long maxFrames)
{
    FrameLoopState state;
    state.maxFrames = maxFrames;
    while (RunDisplayedFrame(&state)) {
    }
}
