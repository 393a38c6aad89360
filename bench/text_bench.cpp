// Text drawing: the CPU time of one frame's 1,000 cached characters, and of a line of
// 40 characters none of which is cached yet, beside SDL_ttf rendering the same line
// to a surface and a texture for SDL's renderer. Times are of the drawing thread; the
// frame's clear and present lie outside the timed part on both sides.
#include "bench_engine.h"
#include <korvex/core.h>
#include <korvex/graphics.h>
#include <korvex/text.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr const char* kFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// 40 distinct characters of the game's kind.
constexpr const char* kLine = "敵撃破数残機清算被弾なし全滅攻目標ポーズ中得点最高記録ＳＣＯＲＥ第一二三四五面了";
constexpr const char* kCachedLine = "SCORE 123450 BEST 4000 攻撃目標 敵撃破数 29 残機 3";

int GameFont() { return CreateFontToHandle(nullptr, 25, 7, -1, -1, -1, 0, -1, -1); }

// Characters of a UTF-8 text (bytes that do not continue a character).
int CharacterCount(const char* text)
{
    int count = 0;
    for (const char* byte = text; *byte != '\0'; ++byte) count += (static_cast<unsigned char>(*byte) & 0xC0) != 0x80;
    return count;
}

// Setting the clip area hands the draws batched so far to the device.
void HandOverDraws() { SetClipArea(0, 0, kWidth, kHeight); }

void EndFrame(benchmark::State& state)
{
    state.PauseTiming();
    PresentFrame();
    ClearTargetScreen();
    state.ResumeTiming();
}

// 25 lines of 40 characters, all cached after the first frame.
void EngineCachedCharacters(benchmark::State& state)
{
    if (!StartEngineOnce()) return state.SkipWithError("engine start-up failed");
    const int font = GameFont();
    const int perLine = CharacterCount(kCachedLine), lines = 1000 / perLine;
    for (auto _ : state) {
        for (int i = 0; i < lines; ++i) DrawTextWithFont(0, i * 18, kCachedLine, GetColorCode(255, 255, 255), font, 0);
        HandOverDraws();
        EndFrame(state);
    }
    state.SetItemsProcessed(state.iterations() * lines * perLine);
    DeleteFontHandle(font);
}

void EngineUncachedLine(benchmark::State& state)
{
    if (!StartEngineOnce()) return state.SkipWithError("engine start-up failed");
    int font = GameFont();
    for (auto _ : state) {
        DrawTextWithFont(0, 200, kLine, GetColorCode(255, 255, 255), font, 0);
        HandOverDraws();
        state.PauseTiming();
        // A new font starts with an empty glyph cache.
        DeleteFontHandle(font);
        font = GameFont();
        PresentFrame();
        ClearTargetScreen();
        state.ResumeTiming();
    }
    DeleteFontHandle(font);
}

// SDL_ttf with a freshly opened font each time, so that no glyph is cached either.
void SdlTtfUncachedLine(benchmark::State& state)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) return state.SkipWithError(SDL_GetError());
    const SDL_Color white{255, 255, 255, 255};
    for (auto _ : state) {
        state.PauseTiming();
        TTF_Font* font = TTF_OpenFont(kFontFile, 25);
        state.ResumeTiming();
        if (font == nullptr) return state.SkipWithError(TTF_GetError());
        SDL_Surface* surface = TTF_RenderUTF8_Solid(font, kLine, white);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        const SDL_Rect target{0, 200, surface->w, surface->h};
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        SDL_RenderFlush(renderer);
        state.PauseTiming();
        SDL_RenderPresent(renderer);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(surface);
        TTF_CloseFont(font);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        state.ResumeTiming();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

BENCHMARK(SdlTtfUncachedLine)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(EngineUncachedLine)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(EngineCachedCharacters)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EngineShutdown();
    return 0;
}
