// Program entry: reads the options a player or a test needs and runs the game. A
// replay script or a trace file that cannot be used stops the program before
// start-up with exit status 2.
#include "command_line.h"
#include "game_program.h"
#include "replay/input_script.h"
#include "replay/replay_start_state.h"
#include "replay/screenshot_schedule.h"
#include "replay/sound_recording.h"
#include "replay/trace_writer.h"
#include "settings/settings.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kUsageError = 2;

// Loads the replay script with the state it starts from and creates the trace file;
// false after saying why.
bool PrepareReplay(CommandLine& line)
{
    std::string error;
    if (!line.inputPath.empty() && (!LoadInputScript(line.inputPath, &error) ||
                                    !LoadReplayStartState(line.inputPath, &line.game.startState, &error))) {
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
    std::string error;
    if (!ParseCommandLine(argc, argv, &line, &error)) {
        std::fprintf(stderr, "vellantor: %s\n", error.c_str());
        PrintUsage(argv[0]);
        return kUsageError;
    }
    if (line.helpWanted || line.versionWanted) {
        line.helpWanted ? PrintUsage(argv[0]) : PrintVersion();
        return 0;
    }
    if (!PrepareReplay(line)) return kUsageError;
    for (const auto& [frame, path] : line.screenshots) ScheduleScreenshot(frame, path);
    // A replay plays somebody's recorded keys: the player's best score is not its to change.
    line.game.saveBestScore = line.inputPath.empty() || line.saveScoreOfReplay;
    // Only the player's own games are recorded, never a replay.
    line.game.recordGames = line.inputPath.empty();
    line.game.settingsPath = SettingsPath();
    line.game.savedSettings = LoadSettings(line.game.settingsPath);
    line.game.settings = line.game.savedSettings;
    for (const auto& [key, value] : line.settings) ApplySetting(key, value, &line.game.settings);
    return RunGame(line.game);
}
