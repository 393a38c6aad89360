// What the game reads from the keyboard and the first pad each frame. Every game
// procedure asks here instead of the engine, so that a replay script can stand in
// for the player; without a script the engine answers.
#pragma once

// 1 while the key (engine key code) is held, else 0; as IsKeyDown.
int GameKeyDown(int keyCode);
// The first pad's bits alone, the keyboard not mixed in; as GetPadState(1).
int GamePadState();
// Chooses the held set of a pass of the main loop (pass 0 first) when a replay
// script is loaded.
void BeginInputFrame(long long frame);
