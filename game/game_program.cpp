// The game's entry sequence: the screen question, engine start-up, the best score,
// the assets; then the frame loop; then the best score is saved and the engine shut
// down.
#include "game_program.h"

#include "assets.h"
#include <korvex/core.h>
#include "frame_loop.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include "replay/trace_writer.h"
#include "score_file.h"

namespace {

constexpr const char* kScoreFile = "Data\\score.txt";
constexpr const char* kWindowTitle = "Vellantor　ver1.0";

bool AskFullScreen(ScreenChoice choice)
{
    switch (choice) {
    case ScreenChoice::Windowed: return false;
    case ScreenChoice::FullScreen: return true;
    case ScreenChoice::Ask: break;
    }
    return EngineAskYesNo("フルスクリーン起動確認", "フルスクリーンでプレイしますか？");
}

void LoadAssets()
{
    stage_timer = deco_y_a = deco_y_b = scroll_y = 0;
    SetTransparentColor(0, 0, 0);
    LoadScenePictures();
    player_x = 288;
    player_y = 400;
    LoadBulletPictures();
    QueryPictureSizes();
}

} // namespace

int RunGame(const GameOptions& options)
{
    ChangeWindowMode(1);
    ChangeWindowMode(AskFullScreen(options.screen) ? 0 : 1);
    SelectScreenMode(640, 480, 16, 60);
    SetLogFileEnabled(0);
    if (options.fast) SetWaitVSync(0);
    if (EngineStartup() == -1) return -1;
    // Start-up seeded the generator from the clock and drew nothing since.
    if (options.seed) SeedRandom(*options.seed);
    SetDrawTarget(-2);
    SetWindowTitle(kWindowTitle);
    best_score = ReadBestScore(kScoreFile);
    LoadAssets();

    RunFrameLoop(options.maxFrames);
    if (!options.screenshotPath.empty()) SaveScreenshot(options.screenshotPath.c_str());

    CloseTrace();
    WriteBestScore(kScoreFile, best_score);
    EngineShutdown();
    return 0;
}
