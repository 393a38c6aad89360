// The game program: start-up, the frame loop and the exit.
#pragma once

#include "game_snapshot.h"
#include "settings/settings.h"

#include <cstdint>
#include <optional>
#include <string>

enum class ScreenChoice { Ask, Windowed, FullScreen };

struct GameOptions {
    ScreenChoice screen = ScreenChoice::Ask;
    long long maxFrames = -1;           // stop after this many frames, as if the window had closed
    std::string screenshotPath;         // the last frame is saved here as a PNG file
    std::optional<uint32_t> seed;       // seeds the random generator instead of the clock
    bool fast = false;                  // no frame pacing, no waiting
    bool saveBestScore = true;          // the best score is written at the end
    Settings settings;                  // in use this run; full screen in them answers an Ask
    Settings savedSettings;             // the settings file's: what a change while playing is saved over
    std::string settingsPath;           // where the keys save changed settings
    bool recordGames = false;           // every game played is kept as a replay
    std::optional<GameSnapshot> startState; // a replay's state at its frame 0, put in place after loading
};

// The entry sequence up to the frame loop: the screen, engine start-up, the best
// score, the assets. -1 when the engine cannot start.
int StartGameProgram(const GameOptions& options);
// The exit sequence after the frame loop: the screenshot, the trace, the best score
// saved, the engine shut down.
void EndGameProgram(const GameOptions& options);

// Runs the game; 0 after a normal exit, -1 when the engine cannot start. A replay
// script and a trace, when used, are set up before.
int RunGame(const GameOptions& options);
