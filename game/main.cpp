// Program entry: reads the options a player or a test needs and runs the game.
#include "game_program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void PrintUsage(const char* program)
{
    std::printf("Usage: %s [--windowed | --fullscreen] [--frames N]\n"
                "  --windowed     play in a window without asking\n"
                "  --fullscreen   play full screen without asking\n"
                "  --frames N     end after N frames, as if the window had been closed\n",
                program);
}

bool ParseFrameCount(const char* text, long long* frames)
{
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < 1) return false;
    *frames = value;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    GameOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--windowed") {
            options.screen = ScreenChoice::Windowed;
        } else if (argument == "--fullscreen") {
            options.screen = ScreenChoice::FullScreen;
        } else if (argument == "--frames" && i + 1 < argc && ParseFrameCount(argv[i + 1], &options.maxFrames)) {
            ++i;
        } else if (argument == "--help" || argument == "-h") {
            PrintUsage(argv[0]);
            return 0;
        } else {
            std::fprintf(stderr, "vellantor: unknown or incomplete option '%s'\n", argv[i]);
            PrintUsage(argv[0]);
            return 2;
        }
    }
    return RunGame(options);
}
