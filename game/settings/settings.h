// The player's settings: volumes, full screen, scaling and language, kept in
// $XDG_CONFIG_HOME/vellantor/settings.ini (~/.config/... without it) and overridden by
// the command line. The file is made on the first change made while playing. Every
// default gives the game as it always was.
#pragma once

#include "text/strings.h"

#include <optional>
#include <string>

// How the 640 x 480 picture is scaled to the window: smooth (filtered), sharp pixels,
// or sharp pixels at whole-number multiples only.
enum class Scaling { Smooth, Sharp, WholeMultiples };

struct Settings {
    int musicVolume = 100;   // 0 .. 100
    int effectsVolume = 100; // 0 .. 100
    bool muted = false;
    std::optional<bool> fullScreen; // unset: ask at start-up
    Scaling scaling = Scaling::Smooth;
    std::optional<Language> language; // unset: the desktop's (LocaleLanguage)
};

// The language of the player's locale (LC_ALL, else LC_MESSAGES, else LANG, with
// LANGUAGE's first entry before them once a locale is set): Japanese for a Japanese
// locale and where none is set (C or POSIX), English for any other.
Language LocaleLanguage();

// Reads settings text into `settings`, starting from what it holds. Lines are
// `key = value`; blank lines and lines starting with # or ; are skipped. A bad line
// (no `=`, an unknown key, a value out of range) is ignored; the number of the first
// one (from 1) and what is wrong with it go to `firstBadLine` and `problem`. The
// count of bad lines is returned.
int ParseSettings(const std::string& text, Settings* settings, int* firstBadLine, std::string* problem);
// The text ParseSettings reads back as `settings`.
std::string FormatSettings(const Settings& settings);

// One setting given as text (a command-line option's value): false when the key is
// unknown or the value is not one it takes.
bool ApplySetting(const std::string& key, const std::string& value, Settings* settings);

// The settings file's path.
std::string SettingsPath();
// The file's settings over the defaults; a file with bad lines is said so once on
// standard error, naming the file and the first bad line, and its good lines count.
Settings LoadSettings(const std::string& path);
// Writes the file (and its folder) atomically; false when it cannot be written.
bool SaveSettings(const std::string& path, const Settings& settings);
