// The game's random numbers: the engine's generator, counted so that a replay's
// trace can show how many numbers each frame drew.
#pragma once

// 0..max inclusive, as GetRandomInt.
int GameRandomInt(int max);
// Numbers drawn since the program started.
long long RandomDrawCount();
