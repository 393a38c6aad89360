// The settings file: good lines count, bad ones are ignored and the first is named
// once; what is saved reads back the same.
#include "settings/settings.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// What parsing one text should give. badLines counts the ignored lines, and firstBadLine is the
// 1-based number of the first one, or 0 when none is bad.
struct Case {
    const char* text;
    int musicVolume, effectsVolume;
    bool muted;
    // Left empty when the file sets no fixed choice. "ask" clears an earlier "on", and "auto"
    // likewise leaves language empty.
    std::optional<bool> fullScreen;
    Scaling scaling;
    std::optional<Language> language;
    int badLines, firstBadLine;
};

TEST(SettingsTest, ParsesGoodLinesAndIgnoresBadOnes)
{
    // Later lines override earlier ones. A bad line is counted and leaves its setting unchanged:
    // 101 is out of range and keeps 100, as do -1, "7x" and an empty value. A section header,
    // "yes" for mute and unreadable bytes are bad too.
    const Case cases[] = {
        {"", 100, 100, false, {}, Scaling::Smooth, {}, 0, 0},
        {"music_volume = 40\neffects_volume=0\nmute = on\n", 40, 0, true, {}, Scaling::Smooth, {}, 0, 0},
        {"# comment\n; comment\n\n  fullscreen = off  \r\nscaling = whole\nlanguage = en\n", 100, 100, false, false,
         Scaling::WholeMultiples, Language::English, 0, 0},
        {"fullscreen = on\nscaling = sharp\nfullscreen = ask\nlanguage = ja", 100, 100, false, {}, Scaling::Sharp,
         Language::Japanese, 0, 0},
        {"language = en\nlanguage = auto", 100, 100, false, {}, Scaling::Smooth, {}, 0, 0},
        {"fullscreen = always", 100, 100, false, true, Scaling::Smooth, {}, 0, 0},
        {"fullscreen = never", 100, 100, false, false, Scaling::Smooth, {}, 0, 0},
        {"music_volume = 101\neffects_volume = 30", 100, 30, false, {}, Scaling::Smooth, {}, 1, 1},
        {"language = fr\nvolume = 3\njust words\nmusic_volume = -1\nmusic_volume = 7x\nmusic_volume =\n"
         "effects_volume = 55",
         100, 55, false, {}, Scaling::Smooth, {}, 6, 1},
        {"[section]\nmute = yes\nscaling = smooth", 100, 100, false, {}, Scaling::Smooth, {}, 2, 1},
        {"effects_volume = 20\n\xff\xfe = \x01", 100, 20, false, {}, Scaling::Smooth, {}, 1, 2},
    };
    for (const Case& c : cases) {
        // A fresh Settings for each case, so every field not named in the text keeps its default:
        // both volumes 100, not muted, Smooth.
        Settings settings;
        int firstBad = 0;
        std::string problem;
        EXPECT_EQ(ParseSettings(c.text, &settings, &firstBad, &problem), c.badLines) << c.text;
        EXPECT_EQ(firstBad, c.firstBadLine) << c.text;
        // The problem text is filled in exactly when at least one line is bad.
        EXPECT_EQ(problem.empty(), c.badLines == 0) << c.text;
        EXPECT_EQ(settings.musicVolume, c.musicVolume) << c.text;
        EXPECT_EQ(settings.effectsVolume, c.effectsVolume) << c.text;
        EXPECT_EQ(settings.muted, c.muted) << c.text;
        EXPECT_EQ(settings.fullScreen, c.fullScreen) << c.text;
        EXPECT_EQ(settings.scaling, c.scaling) << c.text;
        EXPECT_EQ(settings.language, c.language) << c.text;
    }
}

TEST(SettingsTest, BadFileIsSaidOnceWithItsLineAndTheGameGetsItsGoodLines)
{
    TemporaryFolder folder;
    const std::string path = folder.file("settings.ini");
    WriteWholeFile(path, "music_volume = 50\nlanguage = klingon\nnonsense\nscaling = sharp\n");
    testing::internal::CaptureStderr();
    const Settings settings = LoadSettings(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vellantor: " + path + ":2: 'language = klingon' is not a setting this game knows; 2 bad lines ignored\n");
    EXPECT_EQ(settings.musicVolume, 50);
    EXPECT_EQ(settings.scaling, Scaling::Sharp);
}

TEST(SettingsTest, TheLocaleChoosesTheLanguageTheFileLeavesOpen)
{
    const struct {
        // LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order; nullptr means unset. The cases
        // show LC_ALL winning over LC_MESSAGES and LANG, and LANGUAGE's first entry choosing
        // unless the locale is C. Unset, C and POSIX locales give Japanese, ja gives Japanese, and
        // any other language gives English.
        const char *language, *all, *messages, *lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, Language::Japanese},
        {nullptr, nullptr, nullptr, "C.UTF-8", Language::Japanese},
        {nullptr, "POSIX", nullptr, "en_US.UTF-8", Language::Japanese},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", Language::Japanese},
        {nullptr, "fr_FR.UTF-8", "ja_JP.UTF-8", nullptr, Language::English},
        {"ja:en", nullptr, nullptr, "en_US.UTF-8", Language::Japanese},
        {"en_US:ja", nullptr, nullptr, "ja_JP.UTF-8", Language::English},
        {"en_US", nullptr, nullptr, "C", Language::Japanese}, // a C locale ignores LANGUAGE
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> kept;
    // The value is copied into a string, since setenv on later cases can invalidate the pointer
    // getenv returned.
    for (const char* name : names) kept.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    for (const auto& c : cases) {
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        // Every name is set or unset on every case, so nothing carries over from one case to the
        // next.
        for (size_t i = 0; i < std::size(names); ++i)
            values[i] != nullptr ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(LocaleLanguage(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
            << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
    // Puts back the variables as they were before the test, including unsetting those that were
    // absent.
    for (size_t i = 0; i < std::size(names); ++i) kept[i] ? setenv(names[i], kept[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST(SettingsTest, SavedSettingsReadBackAndMakeTheirFolder)
{
    TemporaryFolder folder;
    // Neither config nor config/vellantor exists yet; SaveSettings has to make both.
    const std::string path = folder.file("config/vellantor/settings.ini");
    Settings saved;
    saved.musicVolume = 30;
    saved.effectsVolume = 70;
    saved.muted = true;
    saved.fullScreen = true;
    saved.scaling = Scaling::WholeMultiples;
    saved.language = Language::English;
    ASSERT_TRUE(SaveSettings(path, saved));
    testing::internal::CaptureStderr();
    const Settings loaded = LoadSettings(path);
    // Nothing on standard error means every line SaveSettings wrote parses as good.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(FormatSettings(loaded), FormatSettings(saved));
    // Checks that fullScreen reads back as a set true and is not left open.
    EXPECT_EQ(loaded.fullScreen, std::optional<bool>(true));
}

} // namespace
