// Each key acts once per press. A volume moves in steps of 10 between 0 and 100; a
// volume key also ends the mute. A failed save is said once on standard error.
#include "settings/setting_keys.h"

#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/sound.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr int kVolumeStep = 10;

Settings settings_in_use;
std::string settings_path;
bool save_failure_told = false;

enum class SettingKey { EffectsDown, EffectsUp, MusicDown, MusicUp, Mute, FullScreen, Count };
std::array<bool, size_t(SettingKey::Count)> held_before{};

void ApplyVolumes()
{
    SetEffectsVolume(settings_in_use.muted ? 0 : settings_in_use.effectsVolume);
    SetMusicVolume(settings_in_use.muted ? 0 : settings_in_use.musicVolume);
}

void Save()
{
    if (SaveSettings(settings_path, settings_in_use) || save_failure_told) return;
    std::fprintf(stderr, "vellantor: %s: the settings cannot be saved\n", settings_path.c_str());
    save_failure_told = true;
}

void ChangeVolume(int* volume, int step)
{
    *volume = std::clamp(*volume + step, 0, 100);
    settings_in_use.muted = false;
}

bool Held(SettingKey key)
{
    const bool alt = IsKeyDown(kKeyLeftAlt) != 0 || IsKeyDown(kKeyRightAlt) != 0;
    switch (key) {
    case SettingKey::EffectsDown: return IsKeyDown(kKeyMinus) != 0;
    case SettingKey::EffectsUp: return IsKeyDown(kKeyEquals) != 0;
    case SettingKey::MusicDown: return IsKeyDown(kKeyLeftBracket) != 0;
    case SettingKey::MusicUp: return IsKeyDown(kKeyRightBracket) != 0;
    case SettingKey::Mute: return IsKeyDown(kKeyM) != 0;
    case SettingKey::FullScreen: return IsKeyDown(kKeyF11) != 0 || (alt && IsKeyDown(kKeyReturn) != 0);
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
    Save();
}

} // namespace

void UseSettings(const Settings& settings, const std::string& path)
{
    settings_in_use = settings;
    settings_path = path;
    SetLanguage(settings.language);
    constexpr int kScalings[] = {kScalingSmooth, kScalingSharp, kScalingWholeMultiples};
    SetScreenScaling(kScalings[int(settings.scaling)]);
    ApplyVolumes();
}

void HandleSettingKeys()
{
    for (size_t i = 0; i < held_before.size(); ++i) {
        const SettingKey key = SettingKey(i);
        const bool held = Held(key);
        if (held && !held_before[i]) Act(key);
        held_before[i] = held;
    }
}
