// The setting keys save only what the player changed while playing: the options given
// for one run (language, scaling, a volume) stay out of the settings file.
#include "settings/setting_keys.h"

#include "input/input_fixture.h"
#include "test_support.h"

namespace {

class SettingKeysTest : public InputEngineTest {
protected:
    // Presses and lets go of a key, and lets the keys act on the frame it went down in.
    static void Tap(SDL_Scancode key)
    {
        PushKey(key, true);
        PumpMessages();
        HandleSettingKeys();
        PushKey(key, false);
        PumpAll();
    }

    TemporaryFolder folder;
};

TEST_F(SettingKeysTest, OnlyTheSettingsChangedWhilePlayingAreSaved)
{
    StartEngine();
    const std::string path = folder.file("settings.ini");
    Settings saved; // the file's: the defaults but the effects volume
    saved.effectsVolume = 60;
    Settings inUse = saved; // this run's: --music-volume 30 --scaling sharp --language en
    inUse.musicVolume = 30;
    inUse.scaling = Scaling::Sharp;
    inUse.language = Language::English;
    UseSettings(inUse, saved, path);
    Tap(SDL_SCANCODE_RIGHTBRACKET); // music up: 30 + 10 of this run's volume
    Settings expected = saved;
    expected.musicVolume = 40;
    EXPECT_EQ(ReadWholeFile(path), FormatSettings(expected));
    Tap(SDL_SCANCODE_M);
    Tap(SDL_SCANCODE_MINUS);
    expected.effectsVolume = 50; // a volume key also ends the mute
    EXPECT_EQ(ReadWholeFile(path), FormatSettings(expected));
    Tap(SDL_SCANCODE_M);
    expected.muted = true;
    EXPECT_EQ(ReadWholeFile(path), FormatSettings(expected));
}

} // namespace
