// The engine core's operations a game calls: start-up and shut-down, the main
// window and its message pump, the log switch, random numbers, and the file helpers
// a game uses for its own small files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Start-up and shut-down. EngineStartup returns 0, or -1 when the engine cannot run.
int EngineStartup();
int EngineShutdown();

// Settings made before start-up.
int SetLogFileEnabled(int enabled);
int ChangeWindowMode(int windowed); // also while running: switches window and full screen
// 1 while windowed (or about to start windowed), 0 full screen.
int GetWindowMode();
int SetDoubleStartAllowed(int allowed);

// The main window.
int SetWindowTitle(const char* text);
// Dispatches pending window messages; 0 while the software runs, -1 once it ends.
int PumpMessages();

// Random numbers: 0..max inclusive. Start-up seeds the generator from the clock;
// seeding it again afterwards makes the following numbers repeatable.
int GetRandomInt(int max);
void SeedRandom(uint32_t seed);

// Clocks.
int GetMilliseconds();
// Blocks the calling thread for the given time (none for 0 or less).
void WaitMilliseconds(int milliseconds);

// A Yes/No question before start-up, No being the default: 1 Yes, 0 No, -1 when no
// question can be shown on this desktop. The answers read "はい" and "いいえ" unless
// labels are given.
int EngineAskYesNo(const char* caption, const char* text, const char* yesLabel = nullptr,
                   const char* noLabel = nullptr);

// Files a game keeps itself (its score, its settings). Paths may use "\" or "/";
// a component missing in its exact case is found ignoring case.
std::string EngineTranslatePath(const char* path);
// Creates an empty file when none exists; 0, or -1 when it exists or cannot be made.
int EngineCreateEmptyFile(const char* path);
// Replaces a file's contents so that a failure never leaves it half written: 0 or -1.
int EngineWriteFileAtomically(const char* path, const void* data, size_t size);
