// The game's CPU time per frame: every pass of the frame loop up to the present (the
// input, the clear, the draws submitted to the batch, the stage and the updates),
// timed over a replay of tests/replays/bench_flight.txt on the calling thread's CPU
// clock, so that neither the rasteriser's own threads nor other programs on the
// machine count; the present, which waits for the device, is outside the timing. The
// tunes are named ahead of start-up as the game names them.
// Reports the mean, the 99th percentile and the busiest frames, and the frames named
// as arguments (game_frame_bench 5 1330 2450). There is no peer program to run beside
// it.
#include "assets.h"
#include "bench_engine.h"
#include "frame_loop.h"
#include "replay/input_script.h"
#include "sounds.h"

#include <korvex/core.h>
#include <korvex/graphics.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr long long kFrames = 3000;
constexpr int kSpikesShown = 5;

double ThreadMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

bool StartGameEngine()
{
    std::filesystem::current_path(KORVEX_SOURCE_DIR);
    PrepareTunes();
    if (!StartEngineOnce()) return false;
    SeedRandom(7);
    SetTransparentColor(0, 0, 0);
    LoadScenePictures();
    LoadBulletPictures();
    QueryPictureSizes();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    if (!LoadInputScript(std::string(KORVEX_SOURCE_DIR) + "/tests/replays/bench_flight.txt", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!StartGameEngine()) return 1;
    std::vector<double> micros;
    bool paused = false;
    for (long long frame = 0; frame < kFrames; ++frame) {
        const double start = ThreadMicros();
        RunFramePass(frame, &paused);
        micros.push_back(ThreadMicros() - start);
        PresentFrame();
        PumpMessages();
    }
    EngineShutdown();
    const auto busiest = std::max_element(micros.begin(), micros.end());
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    std::printf("game frame CPU time over %lld frames: mean %.1f us, 99th percentile %.1f us, busiest %.1f us "
                "(frame %ld; goal 800 us)\n",
                kFrames, std::accumulate(micros.begin(), micros.end(), 0.0) / double(micros.size()),
                sorted[sorted.size() * 99 / 100], *busiest, long(busiest - micros.begin()));
    // The first frame also pays for the renderer's first use of each state; the busiest
    // later frames name where the remaining spikes are.
    std::vector<long> later(micros.size() - 1);
    std::iota(later.begin(), later.end(), 1L);
    std::partial_sort(later.begin(), later.begin() + kSpikesShown, later.end(),
                      [&micros](long a, long b) { return micros[size_t(a)] > micros[size_t(b)]; });
    std::printf("busiest after the first frame:");
    for (int i = 0; i < kSpikesShown; ++i) std::printf(" %.1f us (frame %ld)", micros[size_t(later[i])], later[i]);
    std::printf("\n");
    if (argc > 1) std::printf("frames named:");
    for (int i = 1; i < argc; ++i) {
        const long frame = std::strtol(argv[i], nullptr, 10);
        if (frame >= 0 && frame < long(micros.size())) std::printf(" %.1f us (frame %ld)", micros[size_t(frame)], frame);
    }
    if (argc > 1) std::printf("\n");
    return 0;
}
