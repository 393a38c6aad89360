// The playback: the replay script stands in for the player, as with --input, while the
// real keyboard and pad only end it.
#include "replay/replay_playback.h"

#include "assets.h"
#include "frame_loop.h"
#include "game_snapshot.h"
#include "game_state.h"
#include "replay/game_recorder.h"
#include "replay/input_script.h"
#include "replay/replay_start_state.h"
#include "replay/replay_store.h"
#include "sound_calls.h"
#include "sounds.h"
#include "text/strings.h"
#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/text.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

constexpr int kCaptionY = 456;

// The replay's header, the state it starts from and its script (loaded); false after
// saying on one line why it cannot be played.
bool ReadReplay(const std::string& path, ReplayHeader* header, std::optional<GameSnapshot>* start)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error = path + ": not a replay of this game";
    if (in && ParseReplayHeader(text.str(), header) && ReadReplayStartState(text.str(), path, start, &error)) {
        if (!start->has_value()) error = path + ": no game state in its header";
        else if (ParseInputScript(text.str(), path, &error)) return true;
    }
    std::fprintf(stderr, "vellantor: %s\n", error.c_str());
    return false;
}

void DrawPlaybackCaption()
{
    DrawTextWithFont(8, kCaptionY, Localized("リプレイ再生中　キーを押すとタイトルへ"), GetColorCode(255, 255, 0),
                     game_font, 0);
}

bool AnyInputHeld()
{
    for (int code = 0; code < kKeyCodeCount; ++code)
        if (IsKeyDown(code) == 1) return true;
    return GetPadState(1) != 0;
}

// The frames of the replay; -1 when the window closed.
int PlayFrames(long long frames)
{
    bool paused = false;
    for (long long frame = 0; frame < frames; ++frame) {
        RunFramePass(frame, &paused);
        DrawPlaybackCaption();
        PresentFrame();
        if (PumpMessages() < 0) return -1;
        if (AnyInputPressed()) break;
    }
    return 0;
}

} // namespace

bool AnyInputPressed()
{
    for (int code = 0; code < kKeyCodeCount; ++code)
        if (IsKeyPressed(code) == 1) return true;
    return GetPadPressed(1) != 0;
}

int WaitUntilInputReleased(void (*drawFrame)())
{
    while (AnyInputHeld()) {
        ClearTargetScreen();
        drawFrame();
        PresentFrame();
        if (PumpMessages() < 0) return -1;
    }
    return 0;
}

int PlayRecordedGame(const std::string& path)
{
    ReplayHeader header;
    std::optional<GameSnapshot> start;
    if (!ReadReplay(path, &header, &start)) return 0;
    const int best = best_score;
    const GameSnapshot session = TakeGameSnapshot();
    RestoreGameSnapshot(*start);
    const int result = PlayFrames(header.frames);
    UnloadInputScript();
    StopEffect(bio_sunshine_snd);
    StopTune();
    // The session goes on from where the list was opened, random numbers included.
    RestoreGameSnapshot(session);
    best_score = best;
    ResumeRecordingGames();
    return result;
}
