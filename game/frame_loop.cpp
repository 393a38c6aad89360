// Each pass clears the screen, then shows the title, or draws every object where it
// stood and, unless paused or on the continue screen, runs the stage and the updates;
// then it presents. Kinds are drawn and updated in the orders of the kinds table.
#include "frame_loop.h"

#include "frame_input.h"
#include "game_folders.h"
#include "game_state.h"
#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/text.h>
#include "object_kinds.h"
#include "player/player.h"
#include "screens/continue_screen.h"
#include "screens/hud.h"
#include "screens/stage_background.h"
#include "screens/title_screen.h"
#include "stages/stages.h"
#include "replay/screenshot_schedule.h"
#include "replay/sound_recording.h"
#include "settings/setting_keys.h"
#include "replay/trace_writer.h"
#include "sound_calls.h"
#include "text/strings.h"

#include <ctime>

namespace {

constexpr int kPauseAllowedAboveScroll = 100;

bool PauseInputHeld() { return (GamePadState() & kPadPause) != 0 || GameKeyDown(kKeySpace) == 1; }

// F12 saves the frame as screenshot-<date-time>.png in the folder the game was started
// in, once per press. It reads the real keyboard, also during a replay.
void SaveScreenshotOnF12()
{
    if (IsKeyPressed(kKeyF12) == 0) return;
    char name[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The standard call (on every system); only the main thread asks for the time.
    if (const std::tm* found = std::localtime(&now)) local = *found;
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &local);
    SaveGameScreenshot(name);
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
    if (!*paused && continue_screen == 0) RunStageAndUpdatePass();
}

} // namespace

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

void RunFrameLoop(long long maxFrames)
{
    bool paused = false;
    for (long long frame = 0;; ++frame) {
        RunFramePass(frame, &paused);
        SaveScreenshotOnF12();
        TakeScheduledScreenshots(frame);
        HandleSettingKeys();
        PresentFrame();
        RecordFrameSound();
        if (maxFrames >= 0 && frame + 1 >= maxFrames) break;
        if (PumpMessages() < 0 || GameKeyDown(kKeyEscape) == 1) break;
    }
}
