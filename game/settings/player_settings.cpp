// The settings in use, the settings file's copy that takes the player's changes, and
// the engine calls that apply each setting. A failed save is said once on standard
// error.
#include "settings/player_settings.h"

#include "screens/notice_overlay.h"

#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/sound.h>

#include <algorithm>
#include <cstdio>

namespace {

// Keeps two copies of the settings: settings_in_use, which drives the engine, and settings_saved,
// the file's copy, which is the only one ever written. Each change function stores the same value
// in both, applies it, shows a notice where one exists, and saves. A one-run option held in
// settings_in_use therefore stays out of the file unless the player changes that very setting.
// UseSettings must run first, because it sets the path that Save writes to.
Settings settings_in_use;
Settings settings_saved;
std::string settings_path;
bool save_failure_told = false;

void ApplyVolumes()
{
    // While muted the engine gets 0, but the stored volumes stay unchanged, so unmuting restores
    // them.
    SetEffectsVolume(settings_in_use.muted ? 0 : settings_in_use.effectsVolume);
    SetMusicVolume(settings_in_use.muted ? 0 : settings_in_use.musicVolume);
}

void ApplyScaling()
{
    constexpr int kScalings[] = {kScalingSmooth, kScalingSharp, kScalingWholeMultiples};
    // A Scaling value indexes this array as 0 smooth, 1 sharp and 2 whole multiples.
    SetScreenScaling(kScalings[int(settings_in_use.scaling)]);
}

// Window mode 0 is full screen, 1 a window; a notice says which the player now has.
void SetFullScreen(bool fullScreen)
{
    // Returns early when the window is already in the wanted mode, so no switch or notice happens.
    if ((GetWindowMode() == 0) == fullScreen) return;
    ChangeWindowMode(fullScreen ? 0 : 1);
    ShowNotice(fullScreen ? NoticeKind::FullScreen : NoticeKind::Window);
}

void Save()
{
    // Only the first failure is reported, so a folder that cannot be written does not print on
    // every later change.
    if (SaveSettings(settings_path, settings_saved) || save_failure_told) return;
    std::fprintf(stderr, "vellantor: %s: the settings cannot be saved (%s)\n", settings_path.c_str(), GetLastErrorText());
    save_failure_told = true;
}

// A volume change ends the mute, in the file too.
void ChangeVolume(int Settings::*volume, int step, NoticeKind notice)
{
    // The member pointer selects which volume to change, and the clamp keeps it within 0..100, so
    // 100 with a step of +10 stays 100.
    settings_in_use.*volume = std::clamp(settings_in_use.*volume + step, 0, 100);
    settings_saved.*volume = settings_in_use.*volume;
    settings_in_use.muted = settings_saved.muted = false;
    ApplyVolumes();
    ShowNotice(notice, std::to_string(settings_in_use.*volume));
    Save();
}

} // namespace

void UseSettings(const Settings& settings, const Settings& saved, const std::string& path)
{
    settings_in_use = settings;
    settings_saved = saved;
    settings_path = path;
    SetLanguage(settings.language.value_or(LocaleLanguage()));
    ApplyScaling();
    ApplyVolumes();
}

const Settings& SettingsInUse() { return settings_in_use; }

const char* ScalingName(Scaling scaling)
{
    constexpr UiText kNames[] = {UiText::ScalingSmooth, UiText::ScalingSharp, UiText::ScalingWhole};
    return UiString(kNames[int(scaling)]);
}

void ChangeMusicVolume(int step) { ChangeVolume(&Settings::musicVolume, step, NoticeKind::MusicVolume); }

void ChangeEffectsVolume(int step) { ChangeVolume(&Settings::effectsVolume, step, NoticeKind::EffectsVolume); }

void ToggleMute()
{
    settings_in_use.muted = settings_saved.muted = !settings_in_use.muted;
    ApplyVolumes();
    ShowNotice(settings_in_use.muted ? NoticeKind::Muted : NoticeKind::Unmuted);
    Save();
}

void ChooseScaling(Scaling scaling)
{
    settings_in_use.scaling = settings_saved.scaling = scaling;
    ApplyScaling();
    ShowNotice(NoticeKind::Scaling, ScalingName(scaling));
    Save();
}

void ChooseLanguage(Language language)
{
    settings_in_use.language = settings_saved.language = language;
    SetLanguage(language);
    Save();
}

void ChooseFullScreen(std::optional<bool> fullScreen)
{
    settings_in_use.fullScreen = settings_saved.fullScreen = fullScreen;
    // Ask (unset) changes nothing now; only always and never switch the window.
    if (fullScreen) SetFullScreen(*fullScreen);
    Save();
}

void RememberFullScreenAnswer(bool fullScreen)
{
    settings_in_use.fullScreen = settings_saved.fullScreen = fullScreen;
    Save();
}

// Mode 0 is full screen, so a window (non-zero) asks for full screen and full screen asks for a
// window; neither copy of the settings changes.
void ToggleFullScreenForThisRun() { SetFullScreen(GetWindowMode() != 0); }
