// The settings a player changes while playing, read from the real keyboard on every
// frame (also during a replay, whose script never holds them): `-` and `=` lower and
// raise the effects volume, `[` and `]` the music volume, M mutes and unmutes all;
// each change is applied at once and saved. Alt+Enter and F11 switch between full
// screen and a window for this run.
#pragma once

#include "settings/settings.h"

#include <string>

// Applies the settings in use to the engine (volumes, scaling, language) and keeps
// them, to be changed by the keys. What a key changes is also changed in `saved` (the
// settings file's), which alone is written to `path`: options given for one run are
// never saved.
void UseSettings(const Settings& inUse, const Settings& saved, const std::string& path);
// Once per frame.
void HandleSettingKeys();
// The start-up question answered with "don't ask again": full screen (or a window)
// from now on, saved at once.
void RememberFullScreenAnswer(bool fullScreen);
