// Each key acts once per press. A volume moves in steps of 10 between 0 and 100; a
// volume key also ends the mute.
#include "settings/setting_keys.h"

#include <korvex/input.h>

namespace {

constexpr int kVolumeStep = 10;

enum class SettingKey { EffectsDown, EffectsUp, MusicDown, MusicUp, Mute, FullScreen, Count };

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
    case SettingKey::EffectsDown: ChangeEffectsVolume(-kVolumeStep); break;
    case SettingKey::EffectsUp: ChangeEffectsVolume(kVolumeStep); break;
    case SettingKey::MusicDown: ChangeMusicVolume(-kVolumeStep); break;
    case SettingKey::MusicUp: ChangeMusicVolume(kVolumeStep); break;
    case SettingKey::Mute: ToggleMute(); break;
    case SettingKey::FullScreen: ToggleFullScreenForThisRun(); break;
    case SettingKey::Count: break;
    }
}

} // namespace

void HandleSettingKeys()
{
    for (int i = 0; i < int(SettingKey::Count); ++i)
        if (Pressed(SettingKey(i))) Act(SettingKey(i));
}
