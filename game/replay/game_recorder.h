// Records every game the player plays as a replay script: the keys and pad bits the
// game read in each frame, from the first title frame until the game is back on the
// title. A game that ended is saved with its seed, date, score and stage, and the next
// one starts from the state of a fresh start, seeded anew, so that each replays alone.
// Nothing is recorded unless StartRecordingGames was called (never for a replay).
#pragma once

#include <cstdint>
#include <string>

// Seeds the random numbers with `seed`, keeps the state as it stands (that of frame 0)
// as the one every recorded game starts from, and starts recording into `folder`.
void StartRecordingGames(const std::string& folder, uint32_t seed);
bool IsRecordingGames();
// The folder the replays are kept in ("" before StartRecordingGames).
const std::string& RecordedGamesFolder();
// After each frame pass: adds what the pass read; when the game went back to the title
// in it, saves the game and starts the next recording from a fresh start.
void RecordGameFrame();
// At exit: a game still being played is saved as it stands.
void FinishRecordedGame();
// After something else has run the game state (a replay played back): a fresh start,
// seeded anew, and a new recording from it.
void RestartRecordedGames();
