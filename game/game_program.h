// The game program: start-up, the frame loop and the exit.
#pragma once

enum class ScreenChoice { Ask, Windowed, FullScreen };

struct GameOptions {
    ScreenChoice screen = ScreenChoice::Ask;
    long long maxFrames = -1; // stop after this many frames, as if the window had closed
};

// Runs the game; 0 after a normal exit, -1 when the engine cannot start.
int RunGame(const GameOptions& options);
