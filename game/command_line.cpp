// Reads the options a player or a test gives the game. Every value is checked here, so
// a bad one stops the program before start-up.
#include "command_line.h"

#include "settings/settings.h"

#include <korvex/version.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// This is the largest signed 32-bit value, so every accepted seed converts exactly to uint32_t.
constexpr long long kLargestSeed = 2147483647;

// The whole text must be a base-10 integer within low..high inclusive. Empty text, trailing
// characters as in "12x", or a value out of range fail and leave *value untouched. strtoll skips
// leading spaces, so " 12" is accepted.
bool ParseInteger(const char* text, long long low, long long high, long long* value)
{
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
    *value = parsed;
    return true;
}

// "N:FILE": the frame and the file.
bool ReadScreenshotAt(const char* value, CommandLine* line)
{
    const std::string text = value;
    // The split is at the first colon, so "5:a:b.png" gives frame 5 and file "a:b.png". A missing
    // colon, an empty frame part or an empty file name all fail.
    const size_t colon = text.find(':');
    long long frame = 0;
    if (colon == std::string::npos || colon + 1 == text.size() ||
        !ParseInteger(text.substr(0, colon).c_str(), 0, INT64_MAX, &frame))
        return false;
    line->screenshots.emplace_back(frame, text.substr(colon + 1));
    return true;
}

// A setting's option: kept to lay over the settings file's for this run.
bool ReadSetting(const char* key, const char* value, CommandLine* line)
{
    // The value is checked by applying it to a throwaway Settings. Only the key and text are kept,
    // to be applied over the settings file's values later.
    Settings scratch;
    if (!ApplySetting(key, value, &scratch)) return false;
    line->settings.emplace_back(key, value);
    return true;
}

// An option that takes a value: its name, what the value must be, and how it is kept.
struct ValueOption {
    const char* name;
    const char* expected;
    bool (*read)(const char* value, CommandLine* line);
};

// Options are matched by exact name. The file-name options assign the value first and then reject
// it if it is empty.
constexpr ValueOption kValueOptions[] = {
    {"--frames", "a number of frames, 1 or more",
     [](const char* value, CommandLine* line) { return ParseInteger(value, 1, INT64_MAX, &line->game.maxFrames); }},
    {"--seed", "a number from 0 to 2147483647",
     [](const char* value, CommandLine* line) {
         long long seed = 0;
         if (!ParseInteger(value, 0, kLargestSeed, &seed)) return false;
         // The range check above makes this cast exact.
         line->game.seed = uint32_t(seed);
         return true;
     }},
    {"--screenshot", "a file name",
     [](const char* value, CommandLine* line) { return !(line->game.screenshotPath = value).empty(); }},
    {"--screenshot-at", "FRAME:FILE, the frame 0 or more", ReadScreenshotAt},
    {"--input", "a replay script", [](const char* value, CommandLine* line) { return !(line->inputPath = value).empty(); }},
    {"--trace", "a file name", [](const char* value, CommandLine* line) { return !(line->tracePath = value).empty(); }},
    {"--record-sound", "a file name",
     [](const char* value, CommandLine* line) { return !(line->soundPath = value).empty(); }},
    {"--music-volume", "a volume from 0 to 100",
     [](const char* value, CommandLine* line) { return ReadSetting("music_volume", value, line); }},
    {"--effects-volume", "a volume from 0 to 100",
     [](const char* value, CommandLine* line) { return ReadSetting("effects_volume", value, line); }},
    {"--scaling", "smooth, sharp or whole",
     [](const char* value, CommandLine* line) { return ReadSetting("scaling", value, line); }},
    {"--language", "ja or en",
     [](const char* value, CommandLine* line) { return ReadSetting("language", value, line); }},
};

// The option without a value, or false for one it does not know.
bool ReadFlag(const std::string& argument, CommandLine* line)
{
    // A later flag overrides an earlier one, so "--windowed --fullscreen" ends with FullScreen.
    if (argument == "--windowed") line->game.screen = ScreenChoice::Windowed;
    else if (argument == "--fullscreen") line->game.screen = ScreenChoice::FullScreen;
    else if (argument == "--fast") line->game.fast = true;
    else if (argument == "--save-score") line->saveScoreOfReplay = true;
    else if (argument == "--help" || argument == "-h") line->helpWanted = true;
    else if (argument == "--version") line->versionWanted = true;
    else return false;
    return true;
}

// Reads the option at argv[*i] (and its value), leaving *i on the last argument read.
bool ReadArgument(int argc, const char* const* argv, int* i, CommandLine* line, std::string* error)
{
    const std::string argument = argv[*i];
    // Flags are tried first, then value options by exact name, so "--seed=5" is reported as an
    // unknown option.
    if (ReadFlag(argument, line)) return true;
    for (const ValueOption& option : kValueOptions) {
        if (argument != option.name) continue;
        // The value is simply the next argument, even one that starts with "--". For example,
        // "--trace --fast" takes "--fast" as the trace file name.
        if (*i + 1 >= argc) {
            *error = argument + " needs a value: " + option.expected;
            return false;
        }
        // Advancing *i here makes the caller's ++i step past the value.
        const char* value = argv[++*i];
        if (option.read(value, line)) return true;
        *error = argument + " " + value + ": expected " + option.expected;
        return false;
    }
    *error = "unknown option '" + argument + "'";
    return false;
}

} // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* line, std::string* error)
{
    // Reading stops once --help or --version is seen, and later arguments are not checked, so
    // "--help --bogus" returns true. On the first bad argument it returns false, and options read
    // before it stay stored in *line.
    for (int i = 1; i < argc && !line->helpWanted && !line->versionWanted; ++i)
        if (!ReadArgument(argc, argv, &i, line, error)) return false;
    return true;
}

void PrintUsage(const char* program)
{
    std::printf("Usage: %s [--windowed | --fullscreen] [--music-volume N] [--effects-volume N]\n"
                "          [--scaling smooth|sharp|whole] [--language ja|en] [--frames N]\n"
                "          [--screenshot FILE] [--screenshot-at N:FILE ...] [--seed N] [--input FILE] [--trace FILE]\n"
                "          [--record-sound FILE] [--save-score] [--fast] [--version]\n"
                "  --windowed         play in a window without asking\n"
                "  --fullscreen       play full screen without asking\n"
                "  --music-volume N   music volume, 0..100 (100 unless the settings say otherwise)\n"
                "  --effects-volume N sound effects volume, 0..100\n"
                "  --scaling MODE     smooth, sharp (pixels) or whole (whole-number multiples only)\n"
                "  --language LANG    ja (Japanese) or en (English); by default the desktop's\n"
                "  --frames N         end after N frames, as if the window had been closed\n"
                "  --screenshot FILE  save the last frame as a PNG file\n"
                "  --screenshot-at N:FILE  save frame N (from 0) as a PNG file; may be repeated\n"
                "  --seed N           seed the random numbers with N (0..2147483647)\n"
                "  --input FILE       play the keys and pad bits of a replay script\n"
                "  --trace FILE       write the game state of every frame as JSON Lines\n"
                "  --record-sound FILE  write the sound to a WAV file, frame-exact, instead of playing it\n"
                "  --save-score       keep the best score a replay reaches (a replay saves none without it)\n"
                "  --fast             no frame pacing and no waiting\n"
                "  --version          print the version\n"
                "The volume, scaling and language options hold for this run; the settings file keeps\n"
                "what is changed while playing.\n",
                program);
}

void PrintVersion()
{
    // The version numbers come from the korvex version macros.
    std::printf("vellantor %d.%d.%d\n", KORVEX_VERSION_MAJOR, KORVEX_VERSION_MINOR, KORVEX_VERSION_PATCH);
}
