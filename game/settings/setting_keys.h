// The settings a player changes while playing, read from the real keyboard on every
// frame (also during a replay, whose script never holds them): `-` and `=` lower and
// raise the effects volume, `[` and `]` the music volume, M mutes and unmutes all;
// each change is applied at once and saved. Alt+Enter and F11 switch between full
// screen and a window for this run.
#pragma once

#include "settings/player_settings.h"

// Once per frame.
void HandleSettingKeys();
