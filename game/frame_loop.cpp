// Each pass clears the screen, then shows the title, or draws every object where it
// stood and, unless paused or on the continue screen, runs the stage and the updates;
// then it presents. Kinds are drawn and updated in a fixed order.
#include "frame_loop.h"

#include "bosses/b29.h"
#include "bosses/battleship.h"
#include "bosses/land_battleship.h"
#include "bosses/p61.h"
#include "enemies/bearcat.h"
#include "enemies/betty.h"
#include "enemies/gekko.h"
#include "enemies/j7w.h"
#include "enemies/ju87.h"
#include "frame_input.h"
#include "game_state.h"
#include "ground/car.h"
#include "ground/deck_gun.h"
#include "ground/rocket_launcher.h"
#include "ground/ship_turret.h"
#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/text.h>
#include "player/player.h"
#include "screens/continue_screen.h"
#include "screens/ending.h"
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
constexpr int kKeyF12 = 88;

bool PauseInputHeld() { return (GamePadState() & kPadPause) != 0 || GameKeyDown(kKeySpace) == 1; }

// F12 saves the frame as screenshot-<date-time>.png in the working directory, once
// per press. It reads the real keyboard, also during a replay.
void SaveScreenshotOnF12(bool* latch)
{
    const bool held = IsKeyDown(kKeyF12) != 0;
    if (held && !*latch) {
        char name[64];
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &local);
        SaveScreenshot(name);
    }
    *latch = held;
}

// Everything where it stood at the end of the previous frame, back to front.
void RunDrawPass()
{
    DrawStageBackground();
    DrawLandBattleship();
    DrawBattleship();
    DrawDeckGuns();
    DrawRocketLaunchers();
    DrawShipTurrets();
    DrawCars();
    DrawBettys();
    DrawJ7Ws();
    DrawBearcats();
    DrawJu87s();
    DrawGekkos();
    DrawP61();
    DrawB29();
}

// The continue question stands in for the fighter, which is not drawn in the ending
// either; the HUD is drawn over both.
void DrawPlayerOrContinueScreenAndHud()
{
    if (continue_screen == 1) {
        RunContinueScreen();
    } else if (stage != 6) {
        DrawPlayer();
    }
    DrawHud();
}

// The current stage's procedure.
void RunStageProcedure()
{
    switch (stage) {
    case 1: RunStage1(); break;
    case 2: RunStage2(); break;
    case 3: RunStage3(); break;
    case 4: RunStage4(); break;
    case 5: RunStage5(); break;
    case 6: RunEnding(); break;
    default: break;
    }
}

// The current stage's procedure, then every kind's update, the player last.
void RunStageAndUpdatePass()
{
    RunStageProcedure();
    UpdateJ7Ws();
    UpdateBearcats();
    UpdateJu87s();
    UpdateGekkos();
    UpdateBettys();
    UpdateCars();
    UpdateP61();
    UpdateLandBattleship();
    UpdateBattleship();
    UpdateB29();
    UpdateDeckGuns();
    UpdateRocketLaunchers();
    UpdateShipTurrets();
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
    bool screenshotLatch = false;
    for (long long frame = 0;; ++frame) {
        RunFramePass(frame, &paused);
        SaveScreenshotOnF12(&screenshotLatch);
        TakeScheduledScreenshots(frame);
        HandleSettingKeys();
        PresentFrame();
        RecordFrameSound();
        if (maxFrames >= 0 && frame + 1 >= maxFrames) break;
        if (PumpMessages() < 0 || GameKeyDown(kKeyEscape) == 1) break;
    }
}
