// The game's entry sequence: a second copy stopped, the screen question, engine
// start-up, the best score, the assets; then the frame loop; then the best score is
// saved and the engine shut down.
#include "game_program.h"

#include "assets.h"
#include <korvex/core.h>
#include <korvex/desktop.h>
#include "frame_loop.h"
#include "game_folders.h"
#include "game_state.h"
#include "game_wait.h"
#include <korvex/graphics.h>
#include <korvex/sound.h>
#include <korvex/text.h>
#include "replay/game_recorder.h"
#include "replay/screenshot_schedule.h"
#include "replay/sound_recording.h"
#include "replay/trace_writer.h"
#include "score_file.h"
#include "screens/notice_overlay.h"
#include "settings/player_settings.h"
#include "sounds.h"
#include "text/game_fonts.h"
#include "text/strings.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr const char* kWindowTitle = "Vellantor　ver1.0";
constexpr const char* kWindowIcon = "Data\\icon.png";

bool AskFullScreen(ScreenChoice choice, const Settings& settings)
{
    switch (choice) {
    case ScreenChoice::Windowed: return false;
    case ScreenChoice::FullScreen: return true;
    case ScreenChoice::Ask: break;
    }
    if (settings.fullScreen) return *settings.fullScreen;
    int remembered = 0;
    const int answer =
        EngineAskYesNoInWindow(Localized("フルスクリーン起動確認"), Localized("フルスクリーンでプレイしますか？"),
                               Localized("はい"), Localized("いいえ"), Localized("次回から確認しない"), &remembered);
    if (answer < 0)
        std::fputs("vellantor: the full-screen question cannot be shown on this desktop; playing in a window "
                   "(--fullscreen or --windowed answer it)\n",
                   stderr);
    else if (remembered == 1) RememberFullScreenAnswer(answer == 1);
    return answer == 1;
}

// A second copy says so, on standard error and in a notice where the desktop can show
// one, and starts nothing.
bool AnotherCopyRuns()
{
    if (IsAnotherCopyRunning() != 1) return false;
    std::fputs("vellantor: Vellantor is already running\n", stderr);
    EngineShowNotice("Vellantor", Localized("Vellantor は既に起動しています"), "OK");
    return true;
}

// A best score that cannot be kept is said at the start, while it can still be heard.
void TellWhenScoreCannotBeSaved(const GameFolders& folders)
{
    if (ScoreFileWritable(folders.scoreFile.c_str())) return;
    const std::string file = EngineTranslatePath(folders.scoreFile.c_str());
    std::fprintf(stderr, "vellantor: %s cannot be written: the best score will not be saved this run\n", file.c_str());
    ShowNotice(NoticeKind::ScoreNotSaved, file + " cannot be written");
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

// From frame 0 on, every game is recorded; a run without --seed draws its own seed
// from the clock, as start-up did, so that the replay knows it.
void StartRecordingPlayersGames(std::optional<uint32_t> seed)
{
    const uint32_t used = seed ? *seed : uint32_t(std::time(nullptr)) & 0x7fffffffu;
    StartRecordingGames(ReplayFolderPath(), used);
}

} // namespace

int StartGameProgram(const GameOptions& options)
{
    const GameFolders& folders = ChooseGameFolders();
    UseSettings(options.settings, options.savedSettings, options.settingsPath);
    if (AnotherCopyRuns()) return -1;
    ChangeWindowMode(1);
    ChangeWindowMode(AskFullScreen(options.screen, options.settings) ? 0 : 1);
    SelectScreenMode(640, 480, 16, 60);
    SetLogFileEnabled(0);
    if (options.fast) SetWaitVSync(0);
    SkipGameWaits(options.fast);
    // What the first frame needs is decoded while start-up makes the window and device.
    PrepareSounds();
    PrepareTunes();
    PreparePictures();
    PrepareMusicSynthesizer();
    if (EngineStartup() == -1) {
        std::fprintf(stderr, "vellantor: the game cannot start: %s\n", GetLastErrorText());
        return -1;
    }
    // Start-up seeded the generator from the clock and drew nothing since.
    if (options.seed) SeedRandom(*options.seed);
    SetDrawTarget(-2);
    SetWindowTitle(kWindowTitle);
    SetWindowIconPicture(kWindowIcon);
    best_score = ReadBestScore(folders.scoreFile.c_str(), options.saveBestScore);
    if (options.saveBestScore) TellWhenScoreCannotBeSaved(folders);
    CreateGameFonts();
    LoadSounds();
    LoadAssets();
    if (options.startState) RestoreGameSnapshot(*options.startState);
    if (options.recordGames) StartRecordingPlayersGames(options.seed);
    return 0;
}

void EndGameProgram(const GameOptions& options)
{
    if (!options.screenshotPath.empty()) SaveGameScreenshot(options.screenshotPath);
    FinishRecordedGame();
    CloseTrace();
    CloseSoundRecording();
    const GameFolders& folders = CurrentGameFolders();
    if (options.saveBestScore) {
        if (!folders.scoreFolder.empty()) EngineCreateFolders(folders.scoreFolder.c_str());
        WriteBestScore(folders.scoreFile.c_str(), best_score);
    }
    DeleteGameFonts();
    EngineShutdown();
}

int RunGame(const GameOptions& options)
{
    if (StartGameProgram(options) == -1) return -1;
    RunFrameLoop(options.maxFrames);
    EndGameProgram(options);
    return 0;
}
