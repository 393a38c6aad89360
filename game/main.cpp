// Program entry: reads the options a player or a test needs and runs the game. A
// replay script or a trace file that cannot be used stops the program before
// start-up with exit status 2.
#include "game_program.h"
#include "replay/input_script.h"
#include "replay/screenshot_schedule.h"
#include "replay/sound_recording.h"
#include "replay/trace_writer.h"
#include "settings/settings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kUsageError = 2;
constexpr long long kLargestSeed = 2147483647;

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

bool ParseInteger(const char* text, long long low, long long high, long long* value)
{
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
    *value = parsed;
    return true;
}

struct CommandLine {
    GameOptions game;
    std::string inputPath;
    std::string tracePath;
    std::string soundPath;
    std::vector<std::pair<std::string, std::string>> settings; // over the settings file's
};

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

// "N:FILE": schedules the screenshot and is true.
bool ParseScreenshotAt(const std::string& value)
{
    const size_t colon = value.find(':');
    long long frame = 0;
    if (colon == std::string::npos || colon + 1 == value.size() ||
        !ParseInteger(value.substr(0, colon).c_str(), 0, INT64_MAX, &frame))
        return false;
    ScheduleScreenshot(frame, value.substr(colon + 1));
    return true;
}

// False for an unknown option or a missing or bad value.
bool ParseArgument(int argc, char** argv, int* i, CommandLine* line)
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
    else if (argument == "--screenshot-at" && ParseScreenshotAt(value)) ++*i;
    else if (ParseSettingOption(argument, value, line)) ++*i;
    else return false;
    return true;
}

// Loads the replay script and creates the trace file; false after saying why.
bool PrepareReplay(const CommandLine& line)
{
    std::string error;
    if (!line.inputPath.empty() && !LoadInputScript(line.inputPath, &error)) {
        std::fprintf(stderr, "vellantor: %s\n", error.c_str());
        return false;
    }
    if (!line.tracePath.empty() && OpenTrace(line.tracePath) != 0) {
        std::fprintf(stderr, "vellantor: %s: cannot be written\n", line.tracePath.c_str());
        return false;
    }
    if (!line.soundPath.empty() && OpenSoundRecording(line.soundPath) != 0) {
        std::fprintf(stderr, "vellantor: %s: cannot be written\n", line.soundPath.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            PrintUsage(argv[0]);
            return 0;
        }
        if (!ParseArgument(argc, argv, &i, &line)) {
            std::fprintf(stderr, "vellantor: unknown or incomplete option '%s'\n", argv[i]);
            PrintUsage(argv[0]);
            return kUsageError;
        }
    }
    if (!PrepareReplay(line)) return kUsageError;
    line.game.settingsPath = SettingsPath();
    line.game.settings = LoadSettings(line.game.settingsPath);
    for (const auto& [key, value] : line.settings) ApplySetting(key, value, &line.game.settings);
    return RunGame(line.game);
}
