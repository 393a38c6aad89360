// The recorder: one run of held sets (keys and pad bits) a step, written out in the
// replay-script form "COUNT kN ... p0xH" that --input reads.
#include "replay/game_recorder.h"

#include "frame_input.h"
#include "game_random.h"
#include "game_snapshot.h"
#include "game_state.h"
#include "local_time.h"
#include "replay/replay_store.h"
#include "replay/snapshot_header.h"
#include <korvex/input.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// Every key the game's procedures read through GameKeyDown.
constexpr int kGameKeys[] = {kKeyEscape, kKeyR, kKeyZ, kKeyV, kKeySpace, kKeyUp, kKeyLeft, kKeyRight, kKeyDown};

struct HeldSet {
    // Nine keys are listed, so only bits 0 to 8 are used.
    unsigned keys = 0; // bit i: kGameKeys[i]
    int padBits = 0;
    // Two frames join one step only when both the keys and the pad bits match.
    bool operator==(const HeldSet&) const = default;
};

struct Step {
    // How many consecutive frames this held set lasted; at least 1 once the step is added.
    long long frames = 0;
    HeldSet held;
};

struct Recording {
    bool on = false;
    std::string folder;
    GameSnapshot start; // the state the game starts from
    // The total of all steps' frames, written to the replay header.
    long long frames = 0;
    std::vector<Step> steps;
    bool played = false; // a game started in this recording
    // Starts at INT_MIN so the first std::max takes the first score read, even zero.
    int bestScore = INT_MIN;
    int lastStage = 0;
};

Recording recording;

// Reads the same key and pad sources the game's procedures read.
HeldSet HeldNow()
{
    HeldSet held;
    for (size_t i = 0; i < std::size(kGameKeys); ++i)
        if (GameKeyDown(kGameKeys[i]) == 1) held.keys |= 1u << i;
    held.padBits = GamePadState();
    return held;
}

void AddFrame(const HeldSet& held)
{
    // Run-length encoding: a new step begins only when the held set changes. Holding Z for 3
    // frames and then nothing for 1 gives the steps {3, Z} and {1, none}.
    if (recording.steps.empty() || !(recording.steps.back().held == held)) recording.steps.push_back({0, held});
    ++recording.steps.back().frames;
    ++recording.frames;
}

std::string StepLine(const Step& step)
{
    std::string line = std::to_string(step.frames);
    for (size_t i = 0; i < std::size(kGameKeys); ++i)
        if ((step.held.keys & (1u << i)) != 0) line += " k" + std::to_string(kGameKeys[i]);
    if (step.held.padBits != 0) {
        char bits[16];
        // At most 8 hex digits follow " p0x", so 13 characters with the terminator fit in 16.
        std::snprintf(bits, sizeof bits, " p0x%x", unsigned(step.held.padBits));
        line += bits;
    }
    return line + "\n";
}

void SaveRecordedGame()
{
    ReplayHeader header;
    header.seed = recording.start.randomSeed;
    header.frames = recording.frames;
    header.played = LocalTimeText("%Y-%m-%d %H:%M:%S");
    header.score = recording.bestScore;
    header.stage = recording.lastStage;
    // The script text is the start state's header followed by one line per step.
    std::string body = FormatSnapshotHeader(recording.start), error;
    for (const Step& step : recording.steps) body += StepLine(step);
    // A failed save is only reported; recording carries on.
    if (!SaveReplay(recording.folder, header, body, &error))
        std::fprintf(stderr, "vellantor: the replay of this game was not saved: %s\n", error.c_str());
}

// A new recording from the state as it stands, which carries on untouched.
void BeginRecording()
{
    // The folder is kept across the reset of the rest of the recording.
    const std::string folder = recording.folder;
    recording = Recording{};
    recording.on = true;
    recording.folder = folder;
    // Taken now, so the saved script replays from the exact state this recording began in.
    recording.start = TakeGameSnapshot();
}

} // namespace

void StartRecordingGames(const std::string& folder, uint32_t seed)
{
    // Seeded before the first snapshot, so the start state carries this seed.
    SeedGameRandom(seed);
    recording.folder = folder;
    BeginRecording();
}

bool IsRecordingGames() { return recording.on; }

const std::string& RecordedGamesFolder() { return recording.folder; }

void RecordGameFrame()
{
    if (!recording.on) return;
    AddFrame(HeldNow());
    // The frame in which the game returns to the title still updates the best score and stage
    // before the save.
    if (in_game == 1 || recording.played) {
        recording.bestScore = std::max(recording.bestScore, score);
        recording.lastStage = std::max(recording.lastStage, stage);
    }
    if (in_game == 1) {
        recording.played = true;
    } else if (recording.played) {
        SaveRecordedGame();
        BeginRecording();
    }
}

void FinishRecordedGame()
{
    if (recording.on && recording.played) SaveRecordedGame();
    // RecordGameFrame does nothing from here until StartRecordingGames is called again.
    recording.played = false;
    recording.on = false;
}

void ResumeRecordingGames()
{
    if (recording.on) BeginRecording();
}
