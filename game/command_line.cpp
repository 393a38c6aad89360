// Reads the options a player or a test gives the game. Every value is checked here, so
// a bad one stops the program before start-up.
#include "command_line.h"

#include "settings/settings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr long long kLargestSeed = 2147483647;

bool ParseInteger(const char* text, long long low, long long high, long long* value)
{
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
    *value = parsed;
    return true;
}

// The options that set a setting, and the setting's key.
constexpr std::pair<const char*, const char*> kSettingOptions[] = {
    {"--music-volume", "music_volume"},
    {"--effects-volume", "effects_volume"},
    {"--scaling", "scaling"},
    {"--language", "language"},
};

// True when `argument` is a setting's option and `value` one of its values.
bool ParseSettingOption(const std::string& argument, const char* value, CommandLine* line)
{
    for (const auto& [option, key] : kSettingOptions) {
        Settings scratch;
        if (argument != option || !ApplySetting(key, value, &scratch)) continue;
        line->settings.emplace_back(key, value);
        return true;
    }
    return false;
}

// "N:FILE": the frame and the file, and true.
bool ParseScreenshotAt(const std::string& value, CommandLine* line)
{
    const size_t colon = value.find(':');
    long long frame = 0;
    if (colon == std::string::npos || colon + 1 == value.size() ||
        !ParseInteger(value.substr(0, colon).c_str(), 0, INT64_MAX, &frame))
        return false;
    line->screenshots.emplace_back(frame, value.substr(colon + 1));
    return true;
}

// False for an unknown option or a missing or bad value.
bool ParseArgument(int argc, const char* const* argv, int* i, CommandLine* line)
{
    const std::string argument = argv[*i];
    const char* value = *i + 1 < argc ? argv[*i + 1] : nullptr;
    long long number = 0;
    if (argument == "--windowed") line->game.screen = ScreenChoice::Windowed;
    else if (argument == "--fullscreen") line->game.screen = ScreenChoice::FullScreen;
    else if (argument == "--fast") line->game.fast = true;
    else if (value == nullptr) return false;
    else if (argument == "--frames" && ParseInteger(value, 1, INT64_MAX, &line->game.maxFrames)) ++*i;
    else if (argument == "--seed" && ParseInteger(value, 0, kLargestSeed, &number)) {
        line->game.seed = uint32_t(number);
        ++*i;
    } else if (argument == "--screenshot") line->game.screenshotPath = argv[++*i];
    else if (argument == "--input") line->inputPath = argv[++*i];
    else if (argument == "--trace") line->tracePath = argv[++*i];
    else if (argument == "--record-sound") line->soundPath = argv[++*i];
    else if (argument == "--screenshot-at" && ParseScreenshotAt(value, line)) ++*i;
    else if (ParseSettingOption(argument, value, line)) ++*i;
    else return false;
    return true;
}

} // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine* line, std::string* badArgument)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            line->helpWanted = true;
            return true;
        }
        if (!ParseArgument(argc, argv, &i, line)) {
            *badArgument = argv[i];
            return false;
        }
    }
    return true;
}

void PrintUsage(const char* program)
{
    std::printf("Usage: %s [--windowed | --fullscreen] [--music-volume N] [--effects-volume N]\n"
                "          [--scaling smooth|sharp|whole] [--language ja|en] [--frames N]\n"
                "          [--screenshot FILE] [--screenshot-at N:FILE ...] [--seed N] [--input FILE] [--trace FILE]\n"
                "          [--record-sound FILE] [--fast]\n"
                "  --windowed         play in a window without asking\n"
                "  --fullscreen       play full screen without asking\n"
                "  --music-volume N   music volume, 0..100 (100 unless the settings say otherwise)\n"
                "  --effects-volume N sound effects volume, 0..100\n"
                "  --scaling MODE     smooth, sharp (pixels) or whole (whole-number multiples only)\n"
                "  --language LANG    ja (Japanese) or en (English)\n"
                "  --frames N         end after N frames, as if the window had been closed\n"
                "  --screenshot FILE  save the last frame as a PNG file\n"
                "  --screenshot-at N:FILE  save frame N (from 0) as a PNG file; may be repeated\n"
                "  --seed N           seed the random numbers with N (0..2147483647)\n"
                "  --input FILE       play the keys and pad bits of a replay script\n"
                "  --trace FILE       write the game state of every frame as JSON Lines\n"
                "  --record-sound FILE  write the sound to a WAV file, frame-exact, instead of playing it\n"
                "  --fast             no frame pacing and no waiting\n",
                program);
}
