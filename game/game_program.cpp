// The game's entry sequence and frame loop. Each frame clears the screen, draws every
// object where it stood, runs the stage and the updates unless paused, on the title
// or on the continue screen, and presents; the loop ends when the window closes or
// Escape is held.
#include "game_program.h"

#include "assets.h"
#include <korvex/core.h>
#include "game_state.h"
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/text.h>
#include "score_file.h"
#include "sounds.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

constexpr const char* kScoreFile = "Data\\score.txt";
constexpr const char* kWindowTitle = "Vellantor　ver1.0";
constexpr int kPauseAllowedAboveScroll = 100;
constexpr int kKeyF12 = 88;

int game_font = -1;

bool AskFullScreen(ScreenChoice choice)
{
    switch (choice) {
    case ScreenChoice::Windowed: return false;
    case ScreenChoice::FullScreen: return true;
    case ScreenChoice::Ask: break;
    }
    const int answer = EngineAskYesNo("フルスクリーン起動確認", "フルスクリーンでプレイしますか？");
    if (answer < 0)
        std::fputs("vellantor: the full-screen question cannot be shown on this desktop; playing in a window "
                   "(--fullscreen or --windowed answer it)\n",
                   stderr);
    return answer == 1;
}

bool PauseInputHeld() { return (GetPadState(1) & kPadPause) != 0 || IsKeyDown(kKeySpace); }

bool EscapeHeld() { return IsKeyDown(kKeyEscape) != 0; }

// F12 saves the frame as screenshot-<date-time>.png in the working directory, once
// per press.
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

// The pause toggles once per press, only while the stage has scrolled past 100, and
// never on the continue screen.
void UpdatePauseToggle(bool* paused)
{
    if (!PauseInputHeld() || continue_screen == 1) {
        pause_latch = 0;
    } else if (pause_latch == 0 && scroll_y > kPauseAllowedAboveScroll) {
        pause_latch = 1;
        *paused = !*paused;
    }
}

void RunFrameLoop(long long maxFrames)
{
    bool paused = false;
    bool screenshotLatch = false;
    for (long long frame = 0;; ++frame) {
        ClearTargetScreen();
        if (in_game == 0) {
            paused = false;
        } else {
            UpdatePauseToggle(&paused);
            if (paused) DrawTextWithDefaultFont(180, 200, "ポーズ中", 255, 0);
        }
        SaveScreenshotOnF12(&screenshotLatch);
        PresentFrame();
        if (maxFrames >= 0 && frame + 1 >= maxFrames) break;
        if (PumpMessages() < 0 || EscapeHeld()) break;
    }
}

} // namespace

int RunGame(const GameOptions& options)
{
    ChangeWindowMode(1);
    ChangeWindowMode(AskFullScreen(options.screen) ? 0 : 1);
    SelectScreenMode(640, 480, 16, 60);
    SetLogFileEnabled(0);
    if (EngineStartup() == -1) return -1;
    SetDrawTarget(-2);
    SetWindowTitle(kWindowTitle);
    best_score = ReadBestScore(kScoreFile);
    LoadSounds();
    game_font = CreateFontToHandle(nullptr, 25, 7, -1, -1, -1, 0, -1, -1);
    stage_timer = deco_y_a = deco_y_b = scroll_y = 0;
    SetTransparentColor(0, 0, 0);
    LoadScenePictures();
    player_x = 288;
    player_y = 400;
    LoadBulletPictures();
    QueryPictureSizes();

    RunFrameLoop(options.maxFrames);
    if (!options.screenshotPath.empty()) SaveScreenshot(options.screenshotPath.c_str());

    WriteBestScore(kScoreFile, best_score);
    DeleteFontHandle(game_font);
    EngineShutdown();
    return 0;
}
