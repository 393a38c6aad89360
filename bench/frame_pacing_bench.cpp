// Frame pacing headless (no display refresh to wait for): 3,600 frames of clear, one
// rectangle, present and pump through the engine, beside the usual SDL loop that draws
// through SDL's renderer, sleeps off the rest of 1/60 s since its last present with
// SDL_Delay, and presents. Reports the median interval between presents, the 99th
// percentile of its distance from 16.667 ms, the shortest and longest interval, how
// many intervals are under 15 ms and over 18.3 ms, and the main thread's CPU time as
// a share of one core. Each short interval is printed with the one before it: a short
// one after a long one that together make two periods is a present catching up.
#include <korvex/core.h>
#include <korvex/graphics.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int kFrames = 3600;
constexpr double kPeriodMs = 1000.0 / 60.0;
constexpr double kShortMs = 15.0;
constexpr double kLongMs = 18.3;

double NowMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Counts the short and long intervals and prints each short one with the one before it.
void CountOutliers(benchmark::State& state, const char* loop, const std::vector<double>& intervals)
{
    int shortCount = 0, longCount = 0;
    for (size_t i = 0; i < intervals.size(); ++i) {
        longCount += intervals[i] > kLongMs;
        if (intervals[i] >= kShortMs) continue;
        ++shortCount;
        if (i > 0) std::printf("%s: %.2f ms after %.2f ms\n", loop, intervals[i], intervals[i - 1]);
        else std::printf("%s: %.2f ms first\n", loop, intervals[i]);
    }
    state.counters["under_15ms"] = shortCount;
    state.counters["over_18_3ms"] = longCount;
}

// Runs kFrames frames (`present`, the time stamp, then `afterPresent`) and puts the
// figures of the intervals between presents into the counters.
void MeasureIntervals(benchmark::State& state, const char* loop, const std::function<void()>& present,
                      const std::function<void()>& afterPresent)
{
    std::vector<double> stamps;
    stamps.reserve(kFrames + 1);
    present();
    const double cpuStart = NowMs(CLOCK_THREAD_CPUTIME_ID);
    stamps.push_back(NowMs(CLOCK_MONOTONIC));
    for (int i = 0; i < kFrames; ++i) {
        afterPresent();
        present();
        stamps.push_back(NowMs(CLOCK_MONOTONIC));
    }
    const double cpu = NowMs(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    std::vector<double> intervals, deviations;
    for (size_t i = 1; i < stamps.size(); ++i) {
        intervals.push_back(stamps[i] - stamps[i - 1]);
        deviations.push_back(std::fabs(intervals.back() - kPeriodMs));
    }
    CountOutliers(state, loop, intervals);
    std::sort(intervals.begin(), intervals.end());
    std::sort(deviations.begin(), deviations.end());
    state.counters["median_ms"] = intervals[intervals.size() / 2];
    state.counters["p99_dev_ms"] = deviations[deviations.size() * 99 / 100];
    state.counters["min_ms"] = intervals.front();
    state.counters["max_ms"] = intervals.back();
    state.counters["cpu_pct"] = 100.0 * cpu / (stamps.back() - stamps.front());
}

void EnginePacing(benchmark::State& state)
{
    ChangeWindowMode(1);
    SetDoubleStartAllowed(1);
    SetLogFileEnabled(0);
    SelectScreenMode(640, 480, 16, 60);
    if (EngineStartup() != 0) {
        state.SkipWithError("engine start-up failed");
        return;
    }
    SetDrawTarget(-2);
    const uint32_t grey = GetColorCode(128, 128, 128);
    for (auto _ : state) {
        MeasureIntervals(
            state, "engine",
            [grey] {
                ClearTargetScreen();
                DrawRectangle(100, 100, 200, 200, grey, 1);
                PresentFrame();
            },
            [] { PumpMessages(); });
    }
    EngineShutdown();
}

void SdlDelayPacing(benchmark::State& state)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 640, 480, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 frameStart = SDL_GetPerformanceCounter();
    for (auto _ : state) {
        MeasureIntervals(
            state, "SDL_Delay loop",
            [renderer, frequency, &frameStart] {
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                const SDL_Rect square{100, 100, 100, 100};
                SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
                SDL_RenderFillRect(renderer, &square);
                const double elapsedMs = double(SDL_GetPerformanceCounter() - frameStart) * 1e3 / frequency;
                if (elapsedMs < kPeriodMs) SDL_Delay(Uint32(kPeriodMs - elapsedMs));
                SDL_RenderPresent(renderer);
                frameStart = SDL_GetPerformanceCounter();
            },
            [] {
                SDL_Event event;
                while (SDL_PollEvent(&event)) {
                }
            });
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

BENCHMARK(SdlDelayPacing)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(EnginePacing)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
