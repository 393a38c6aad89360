// replay_bot: plays the game itself, frame by frame, and writes what it held as a
// replay script that the game then plays back identically (same seed, same start).
// It starts a game in the hidden mode, holds fire throughout, steers with the pilot
// of dodge.cpp, continues whenever it is asked, and plays on through the ending and
// the credits until a few seconds of the title have followed them (or the frame
// limit is reached).
//
//   replay_bot --seed N --frames N --out SCRIPT   (run in the game's folder)
//
// With --soak it writes no script and plays game after game until the frame limit (or
// an interrupt or termination signal, which ends the run as the limit would):
// every second game it flies straight on, dodging nothing, until it has been asked to
// continue, so that continues come round as well as the ending. Every 10000 frames, and
// at the end of each game, it prints the frame, the games and continues so far and
// the process's resident size.
#include "dodge.h"

#include "frame_loop.h"
#include "game_program.h"
#include "game_state.h"
#include "replay/input_script.h"
#include "stages/stages.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kTitleFramesAfterCredits = 120;
constexpr long long kSoakReportFrames = 10000;

volatile std::sig_atomic_t soakStopped = 0;
void StopSoak(int) { soakStopped = 1; }

// What is held in the next frame, as script tokens; a careless pilot only fires.
std::string ChooseHeld(bool careless)
{
    if (in_game == 0) return "k44 k47";        // start, with V held: the hidden mode
    if (continue_screen == 1) return "k44 k200"; // the cursor on "continue", and choose it
    if (careless) return "k44";
    const Move move = ChooseMove();
    std::string held = "k44";
    if (move.dy < 0) held += " k200";
    if (move.dy > 0) held += " k208";
    if (move.dx < 0) held += " k203";
    if (move.dx > 0) held += " k205";
    return held;
}

// Plays the next frame with exactly this held set, through a one-step script.
bool PlayFrame(const std::string& held, const std::string& stepFile)
{
    std::FILE* file = std::fopen(stepFile.c_str(), "w");
    if (file == nullptr) return false;
    std::fprintf(file, "1 %s\n", held.c_str());
    std::fclose(file);
    std::string error;
    if (!LoadInputScript(stepFile, &error)) return false;
    RunFrameLoop(1);
    return true;
}

// Consecutive equal frames become one step.
void WriteScript(const std::string& path, const std::vector<std::string>& frames, unsigned seed)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return;
    std::fprintf(file, "# seed %u frames %zu\n", seed, frames.size());
    std::fprintf(file, "# Played by tools/replay_bot: the hidden mode, fire held, dodging, continuing.\n");
    for (size_t i = 0; i < frames.size();) {
        size_t j = i;
        while (j < frames.size() && frames[j] == frames[i]) ++j;
        std::fprintf(file, "%zu%s%s\n", j - i, frames[i].empty() ? "" : " ", frames[i].c_str());
        i = j;
    }
    std::fclose(file);
}

} // namespace

// The process's resident set in KiB, from the kernel's status file (0 when unknown).
long long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

// One game after another until `maxFrames`, recording nothing.
int Soak(long long maxFrames, const std::string& stepFile)
{
    long long games = 0, continues = 0;
    bool careless = true, endingReached = false, asked = false;
    size_t titleFrames = 0;
    std::signal(SIGINT, StopSoak);
    std::signal(SIGTERM, StopSoak);
    long long frame = 1;
    for (; frame <= maxFrames && soakStopped == 0; ++frame) {
        endingReached = endingReached || (in_game == 1 && stage == EndingStage());
        const bool creditsOver = endingReached && in_game == 0;
        if (continue_screen == 1 && !asked) {
            ++continues;
            careless = false;
        }
        asked = continue_screen == 1;
        if (!PlayFrame(creditsOver ? "" : ChooseHeld(careless), stepFile)) return 1;
        const bool gameOver = creditsOver && ++titleFrames == kTitleFramesAfterCredits;
        if (gameOver) {
            ++games;
            careless = games % 2 == 0;
            endingReached = false;
            titleFrames = 0;
        }
        if (gameOver || frame % kSoakReportFrames == 0)
            std::printf("soak frame %lld games %lld continues %lld rss_kib %lld%s\n", frame, games, continues,
                        ResidentKiB(), gameOver ? " game_over" : "");
        std::fflush(stdout);
    }
    std::printf("soak frame %lld games %lld continues %lld rss_kib %lld end%s\n", frame - 1, games, continues,
                ResidentKiB(), soakStopped != 0 ? " stopped" : "");
    return 0;
}

int main(int argc, char** argv)
{
    unsigned seed = 7;
    long long maxFrames = 20000;
    std::string out = "bot.txt";
    bool soak = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--soak") soak = true;
        else if (option == "--seed" && hasValue) seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (option == "--frames" && hasValue) maxFrames = std::strtoll(argv[++i], nullptr, 10);
        else if (option == "--out" && hasValue) out = argv[++i];
    }
    GameOptions options;
    options.screen = ScreenChoice::Windowed;
    options.fast = true;
    options.seed = seed;
    if (StartGameProgram(options) == -1) return 1;
    const std::string stepFile = out + ".step";
    if (soak) {
        const int result = Soak(maxFrames, stepFile);
        std::remove(stepFile.c_str());
        EndGameProgram(options);
        return result;
    }
    std::vector<std::string> frames;
    bool endingReached = false;
    size_t titleFrames = 0;
    while (titleFrames < kTitleFramesAfterCredits && (long long)frames.size() < maxFrames) {
        endingReached = endingReached || (in_game == 1 && stage == EndingStage());
        const bool creditsOver = endingReached && in_game == 0;
        frames.push_back(creditsOver ? "" : ChooseHeld(false));
        if (creditsOver) ++titleFrames;
        if (!PlayFrame(frames.back(), stepFile)) return 1;
        if (frames.size() % 500 == 0)
            std::printf("frame %zu stage %d phase %d lives %d score %d\n", frames.size(), stage, stage_phase, lives, score);
    }
    std::remove(stepFile.c_str());
    EndGameProgram(options);
    WriteScript(out, frames, seed);
    const bool finished = titleFrames == kTitleFramesAfterCredits;
    std::printf("%s after %zu frames: stage %d, score %d\n", finished ? "title after the credits" : "stopped",
                frames.size(), stage, score);
    return finished ? 0 : 3;
}
