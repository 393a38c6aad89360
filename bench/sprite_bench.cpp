// Sprites per second through DrawPicture, beside SDL's own renderer (its OpenGL
// driver) doing the same work with SDL_RenderCopy, presenting without waiting:
// (a) 10,000 keyed 2 x 2 sprites a frame (the CPU side), (b) 1,000 keyed 64 x 64
// sprites a frame (pixel fill). Each frame ends with a one-pixel read-back on both
// sides, after the draws and before the present. Also the CPU time of one frame of the game's loop.
#include "bench_engine.h"
#include <korvex/core.h>
#include <korvex/graphics.h>

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A keyed sprite: a black border (transparent) around a coloured inside.
uint32_t SpritePixel(int x, int y, int size)
{
    const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
    return edge && size > 2 ? 0xFF000000u : 0xFF30C060u;
}

struct Positions {
    std::vector<int> x, y;
    Positions(int count, int size)
    {
        uint32_t seed = 12345;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            x.push_back(int((seed >> 8) % uint32_t(kWidth - size)));
            seed = seed * 1664525u + 1013904223u;
            y.push_back(int((seed >> 8) % uint32_t(kHeight - size)));
        }
    }
};

// Reading a pixel of the engine's current OpenGL context makes the driver finish
// the frame, so both sides are timed for the whole of their work.
uint32_t ReadOnePixel()
{
    uint32_t pixel = 0;
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// The sprite as a 24-bit BMP file (rows bottom up, each padded to 4 bytes).
std::string SpriteBmp(int size)
{
    const int rowBytes = (size * 3 + 3) & ~3;
    const uint32_t pixelBytes = uint32_t(rowBytes * size);
    std::string file = "BM";
    PutLittleEndian(file, 54 + pixelBytes, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 54, 4);
    for (const uint32_t value : {40u, uint32_t(size), uint32_t(size)}) PutLittleEndian(file, value, 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 24, 2);
    for (const uint32_t value : {0u, pixelBytes, 2835u, 2835u, 0u, 0u}) PutLittleEndian(file, value, 4);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) PutLittleEndian(file, SpritePixel(x, y, size) & 0xFFFFFFu, 3);
        file.append(size_t(rowBytes - size * 3), '\0');
    }
    return file;
}

// A keyed picture loaded from the sprite's file, as a game loads its sprites.
int MakeSprite(int size)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("korvex-sprite-" + std::to_string(size) + ".bmp");
    std::ofstream(path, std::ios::binary) << SpriteBmp(size);
    SetTransparentColor(0, 0, 0);
    const int handle = LoadPictureFile(path.c_str(), 0);
    std::filesystem::remove(path);
    return handle;
}

void EngineSprites(benchmark::State& state)
{
    const int count = int(state.range(0)), size = int(state.range(1));
    if (!StartEngineOnce()) {
        state.SkipWithError("engine start-up failed");
        return;
    }
    const int sprite = MakeSprite(size);
    if (sprite == -1) {
        state.SkipWithError("the sprite did not load");
        return;
    }
    const Positions positions(count, size);
    for (auto _ : state) {
        ClearTargetScreen();
        for (int i = 0; i < count; ++i) DrawPicture(positions.x[size_t(i)], positions.y[size_t(i)], sprite, 1);
        PresentFrame();
        benchmark::DoNotOptimize(ReadOnePixel());
    }
    state.SetItemsProcessed(state.iterations() * count);
    DeletePicture(sprite);
}

void SdlRendererSprites(benchmark::State& state)
{
    const int count = int(state.range(0)), size = int(state.range(1));
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::vector<uint32_t> pixels(size_t(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t value = SpritePixel(x, y, size);
            pixels[size_t(y * size + x)] = value == 0xFF000000u ? 0u : value;
        }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const Positions positions(count, size);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            const SDL_Rect target{positions.x[size_t(i)], positions.y[size_t(i)], size, size};
            SDL_RenderCopy(renderer, texture, nullptr, &target);
        }
        uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
        SDL_RenderPresent(renderer);
    }
    state.SetItemsProcessed(state.iterations() * count);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// One frame of the game's loop as it stands: clear, present, pump.
void GameLoopFrame(benchmark::State& state)
{
    ChangeWindowMode(1);
    SetDoubleStartAllowed(1);
    SetLogFileEnabled(0);
    SetWaitVSync(0);
    SelectScreenMode(kWidth, kHeight, 16, 60);
    if (EngineStartup() != 0) {
        state.SkipWithError("engine start-up failed");
        return;
    }
    SetDrawTarget(-2);
    for (auto _ : state) {
        ClearTargetScreen();
        PresentFrame();
        PumpMessages();
    }
    EngineShutdown();
}

} // namespace

BENCHMARK(SdlRendererSprites)->Args({10000, 2})->Args({1000, 64})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(EngineSprites)->Args({10000, 2})->Args({1000, 64})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(GameLoopFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EngineShutdown();
    return 0;
}
