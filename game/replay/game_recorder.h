// Records every game the player plays as a replay script: the keys and pad bits the
// game read in each frame, from the first title frame until the game is back on the
// title. A game that ended is saved with its date, score and stage and the state it
// started from (the random generator's position too), so that each replays alone; the
// game itself carries on from one game to the next exactly as without recording.
// Nothing is recorded unless StartRecordingGames was called (never for a replay).
#pragma once

#include <cstdint>
#include <string>

// Seeds the random numbers with `seed` (nothing has drawn yet) and starts recording
// into `folder` from the state as it stands (that of frame 0).
void StartRecordingGames(const std::string& folder, uint32_t seed);
bool IsRecordingGames();
// The folder the replays are kept in ("" before StartRecordingGames).
const std::string& RecordedGamesFolder();
// After each frame pass: adds what the pass read; when the game went back to the title
// in it, saves the game and starts the next recording from the state as it stands.
void RecordGameFrame();
// At exit: a game still being played is saved as it stands, and recording ends.
void FinishRecordedGame();
// After something else ran the game state and put it back (a replay played back): a
// new recording from the state as it stands.
void ResumeRecordingGames();
