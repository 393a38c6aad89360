// The settings file is a handful of `key = value` lines. Reading never stops at a bad
// line: the game must start whatever the file holds.
#include "settings/settings.h"

#include <korvex/core.h>
#include <korvex/desktop.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Locates, reads and writes the settings file. LoadSettings reads the whole file, and
// ParseSettings walks its lines, trims them and skips blanks and comments. Each remaining pair
// goes to ApplySetting, which matches the key and value against the Choice tables. Bad lines are
// counted, and only the first is described in a single message. FormatSettings writes every
// setting back through the same tables, and SaveSettings creates the folder and writes the text in
// one call. Anything missing or unreadable leaves that setting at the Settings default.
constexpr const char* kFolder = "vellantor";
constexpr const char* kFileName = "settings.ini";

// Pairs a word in the file with the number it stands for; the tables below are searched by name
// when reading and by value when writing.
struct Choice {
    const char* name;
    int value;
};

constexpr std::array kOnOff{Choice{"off", 0}, Choice{"on", 1}};
// What full screen is called where the game offers it: `always` and `never` read as on and off.
constexpr std::array kFullScreenChoices{Choice{"off", 0}, Choice{"on", 1}, Choice{"never", 0}, Choice{"always", 1}};
constexpr std::array kScalings{Choice{"smooth", int(Scaling::Smooth)}, Choice{"sharp", int(Scaling::Sharp)},
                               Choice{"whole", int(Scaling::WholeMultiples)}};
constexpr std::array kLanguages{Choice{"ja", int(Language::Japanese)}, Choice{"en", int(Language::English)}};

template <size_t N>
std::optional<int> FindChoice(const std::array<Choice, N>& choices, const std::string& text)
{
    // The first matching name wins, and the match is exact and case-sensitive, so "On" is not
    // accepted.
    for (const Choice& choice : choices)
        if (text == choice.name) return choice.value;
    return std::nullopt;
}

template <size_t N>
const char* ChoiceName(const std::array<Choice, N>& choices, int value)
{
    for (const Choice& choice : choices)
        if (choice.value == value) return choice.name;
    // When two names share a value, the earlier one is written; a value with no entry falls back
    // to the first name.
    return choices[0].name;
}

std::optional<int> ParseVolume(const std::string& text)
{
    // Accepts one to three digits only, so signs, spaces and "1000" are refused before atoi, which
    // then cannot overflow. For example, "075" gives 75, while "101" passes this check and is
    // refused by the next line.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int volume = std::atoi(text.c_str());
    if (volume > 100) return std::nullopt;
    return volume;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    // Strips spaces, tabs and the carriage return of a CR-LF line end from both ends; text that is
    // all blank gives an empty string.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

Language LocaleLanguage()
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    // An unset, C or POSIX locale gives Japanese, and LANGUAGE is then not consulted.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return Language::Japanese;
    const char* preferred = std::getenv("LANGUAGE");
    // LANGUAGE is a colon-separated priority list; once a locale is set it overrides that locale,
    // and only its first entry counts, so "en_GB:ja" gives English.
    if (preferred != nullptr && *preferred != '\0') locale = std::string(preferred).substr(0, std::string(preferred).find(':'));
    // Any tag starting with ja, such as ja_JP.UTF-8, picks Japanese; every other tag picks
    // English.
    return locale.rfind("ja", 0) == 0 ? Language::Japanese : Language::English;
}

bool ApplySetting(const std::string& key, const std::string& value, Settings* settings)
{
    // The literal words ask and auto are matched before the tables, because they reset an optional
    // instead of storing a number.
    std::optional<int> parsed;
    // Each branch checks the key and parses the value together. A known key with a bad value falls
    // through to false, so the line is reported and the setting keeps its earlier value. A later
    // line for the same key overrides an earlier one.
    if (key == "music_volume" && (parsed = ParseVolume(value))) settings->musicVolume = *parsed;
    else if (key == "effects_volume" && (parsed = ParseVolume(value))) settings->effectsVolume = *parsed;
    else if (key == "mute" && (parsed = FindChoice(kOnOff, value))) settings->muted = *parsed == 1;
    else if (key == "fullscreen" && value == "ask") settings->fullScreen.reset();
    else if (key == "fullscreen" && (parsed = FindChoice(kFullScreenChoices, value))) settings->fullScreen = *parsed == 1;
    else if (key == "scaling" && (parsed = FindChoice(kScalings, value))) settings->scaling = Scaling(*parsed);
    else if (key == "language" && value == "auto") settings->language.reset();
    else if (key == "language" && (parsed = FindChoice(kLanguages, value))) settings->language = Language(*parsed);
    else return false;
    return true;
}

int ParseSettings(const std::string& text, Settings* settings, int* firstBadLine, std::string* problem)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0, bad = 0;
    while (std::getline(lines, line)) {
        // Lines are counted before any skipping, so a reported number is the file's own line
        // number, with blanks and comments included.
        ++number;
        const std::string content = Trim(line);
        if (content.empty() || content[0] == '#' || content[0] == ';') continue;
        const size_t equals = content.find('=');
        std::string why;
        if (equals == std::string::npos) why = "not a 'key = value' line";
        else if (!ApplySetting(Trim(content.substr(0, equals)), Trim(content.substr(equals + 1)), settings))
            why = "'" + content + "' is not a setting this game knows";
        if (why.empty()) continue;
        // Only the first bad line's number and reason are kept, while bad keeps counting all of
        // them.
        if (bad++ == 0) {
            *firstBadLine = number;
            *problem = why;
        }
    }
    return bad;
}

std::string FormatSettings(const Settings& settings)
{
    std::ostringstream text;
    // Full screen is written as on or off, never as always or never, and unset optionals are
    // written as ask and auto, so the output reads back to the same settings.
    text << "# Vellantor settings: volumes 0 to 100; fullscreen on, off or ask;\n"
         << "# scaling smooth, sharp or whole; language ja, en or auto (the desktop's).\n"
         << "music_volume = " << settings.musicVolume << "\n"
         << "effects_volume = " << settings.effectsVolume << "\n"
         << "mute = " << ChoiceName(kOnOff, settings.muted ? 1 : 0) << "\n"
         << "fullscreen = " << (settings.fullScreen ? ChoiceName(kOnOff, *settings.fullScreen ? 1 : 0) : "ask") << "\n"
         << "scaling = " << ChoiceName(kScalings, int(settings.scaling)) << "\n"
         << "language = " << (settings.language ? ChoiceName(kLanguages, int(*settings.language)) : "auto") << "\n";
    return text.str();
}

std::string SettingsPath()
{
    const std::string folder = EngineUserFolder(UserFolderKind::Config, kFolder);
    // An empty folder from the engine gives an empty path.
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

Settings LoadSettings(const std::string& path)
{
    Settings settings;
    std::ifstream file(path, std::ios::binary);
    // A missing or unreadable file gives the defaults, with no message.
    if (!file) return settings;
    std::ostringstream text;
    text << file.rdbuf();
    int firstBad = 0;
    std::string problem;
    const int bad = ParseSettings(text.str(), &settings, &firstBad, &problem);
    if (bad > 0)
        std::fprintf(stderr, "vellantor: %s:%d: %s; %d bad line%s ignored\n", path.c_str(), firstBad, problem.c_str(),
                     bad, bad == 1 ? "" : "s");
    return settings;
}

bool SaveSettings(const std::string& path, const Settings& settings)
{
    const size_t slash = path.find_last_of('/');
    // The parent folders are created first; none are made when the path has no slash or its only
    // slash is the leading one.
    if (slash != std::string::npos && slash > 0) EngineCreateFolders(path.substr(0, slash).c_str());
    const std::string text = FormatSettings(settings);
    return EngineWriteFileAtomically(path.c_str(), text.data(), text.size()) == 0;
}
