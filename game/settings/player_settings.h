// The settings in use this run and the player's changes to them. A change made in the
// game (a key, the options screen) is applied at once, told in a notice and saved; the
// settings file keeps only such changes, never the options given for one run.
#pragma once

#include "settings/settings.h"

#include <optional>
#include <string>

// Applies the settings in use to the engine (volumes, scaling, language) and keeps
// them, to be changed by the keys and the options screen. What the player changes is
// also changed in `saved` (the settings file's), which alone is written to `path`:
// options given for one run are never saved.
void UseSettings(const Settings& inUse, const Settings& saved, const std::string& path);
// The settings in use this run.
const Settings& SettingsInUse();

// The name of a scaling in the current language.
const char* ScalingName(Scaling scaling);

// A volume moved by `step` (clamped to 0..100); either volume also ends the mute.
void ChangeMusicVolume(int step);
void ChangeEffectsVolume(int step);
void ToggleMute();
void ChooseScaling(Scaling scaling);
void ChooseLanguage(Language language);
// Ask at start (unset), always (true) or never (false); always and never also switch
// the screen now.
void ChooseFullScreen(std::optional<bool> fullScreen);
// The start-up question answered with "don't ask again": full screen (or a window)
// from now on, saved at once; the caller sets the window mode itself.
void RememberFullScreenAnswer(bool fullScreen);
// Full screen or a window for this run alone (F11, Alt+Enter); nothing is saved.
void ToggleFullScreenForThisRun();
