// Each key acts once per press. A volume moves in steps of 10 between 0 and 100; a
// volume key also ends the mute. A failed save is said once on standard error.
#include "settings/setting_keys.h"

#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/sound.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kVolumeStep = 10;

Settings settings_in_use;
Settings settings_saved;
std::string settings_path;
bool save_failure_told = false;

enum class SettingKey { EffectsDown, EffectsUp, MusicDown, MusicUp, Mute, FullScreen, Count };

void ApplyVolumes()
{
    SetEffectsVolume(settings_in_use.muted ? 0 : settings_in_use.effectsVolume);
    SetMusicVolume(settings_in_use.muted ? 0 : settings_in_use.musicVolume);
}

// Writes the saved settings; a failure is said once.
void WriteSavedSettings()
{
    if (SaveSettings(settings_path, settings_saved) || save_failure_told) return;
    std::fprintf(stderr, "vellantor: %s: the settings cannot be saved (%s)\n", settings_path.c_str(), GetLastErrorText());
    save_failure_told = true;
}

// The saved settings take what the key changed in those in use, and are written.
void Save(SettingKey key)
{
    if (key == SettingKey::EffectsDown || key == SettingKey::EffectsUp)
        settings_saved.effectsVolume = settings_in_use.effectsVolume;
    if (key == SettingKey::MusicDown || key == SettingKey::MusicUp) settings_saved.musicVolume = settings_in_use.musicVolume;
    settings_saved.muted = settings_in_use.muted;
    WriteSavedSettings();
}

void ChangeVolume(int* volume, int step)
{
    *volume = std::clamp(*volume + step, 0, 100);
    settings_in_use.muted = false;
}

// Pressed since the previous frame: a tap shorter than a frame counts too.
bool Pressed(SettingKey key)
{
    const bool alt = IsKeyDown(kKeyLeftAlt) != 0 || IsKeyDown(kKeyRightAlt) != 0;
    switch (key) {
    case SettingKey::EffectsDown: return IsKeyPressed(kKeyMinus) != 0;
    case SettingKey::EffectsUp: return IsKeyPressed(kKeyEquals) != 0;
    case SettingKey::MusicDown: return IsKeyPressed(kKeyLeftBracket) != 0;
    case SettingKey::MusicUp: return IsKeyPressed(kKeyRightBracket) != 0;
    case SettingKey::Mute: return IsKeyPressed(kKeyM) != 0;
    case SettingKey::FullScreen: return IsKeyPressed(kKeyF11) != 0 || (alt && IsKeyPressed(kKeyReturn) != 0);
    case SettingKey::Count: break;
    }
    return false;
}

// The volume keys and the mute change a saved setting; the full-screen keys do not.
void Act(SettingKey key)
{
    switch (key) {
    case SettingKey::EffectsDown: ChangeVolume(&settings_in_use.effectsVolume, -kVolumeStep); break;
    case SettingKey::EffectsUp: ChangeVolume(&settings_in_use.effectsVolume, kVolumeStep); break;
    case SettingKey::MusicDown: ChangeVolume(&settings_in_use.musicVolume, -kVolumeStep); break;
    case SettingKey::MusicUp: ChangeVolume(&settings_in_use.musicVolume, kVolumeStep); break;
    case SettingKey::Mute: settings_in_use.muted = !settings_in_use.muted; break;
    case SettingKey::FullScreen: ChangeWindowMode(GetWindowMode() == 1 ? 0 : 1); return;
    case SettingKey::Count: return;
    }
    ApplyVolumes();
    Save(key);
}

} // namespace

void UseSettings(const Settings& settings, const Settings& saved, const std::string& path)
{
    settings_in_use = settings;
    settings_saved = saved;
    settings_path = path;
    SetLanguage(settings.language.value_or(LocaleLanguage()));
    constexpr int kScalings[] = {kScalingSmooth, kScalingSharp, kScalingWholeMultiples};
    SetScreenScaling(kScalings[int(settings.scaling)]);
    ApplyVolumes();
}

void HandleSettingKeys()
{
    for (int i = 0; i < int(SettingKey::Count); ++i)
        if (Pressed(SettingKey(i))) Act(SettingKey(i));
}

void RememberFullScreenAnswer(bool fullScreen)
{
    settings_in_use.fullScreen = fullScreen;
    settings_saved.fullScreen = fullScreen;
    WriteSavedSettings();
}
