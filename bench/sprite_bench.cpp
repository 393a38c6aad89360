// Sprites per second through DrawPicture, beside SDL's own renderer (its OpenGL
// driver) doing the same work with SDL_RenderCopy, presenting without waiting:
// (a) 10,000 keyed 2 x 2 sprites a frame (the CPU side), (b) 1,000 keyed 64 x 64
// sprites a frame (pixel fill). Each frame ends with a one-pixel read-back on both
// sides, after the draws and before the present. Also the CPU time of one frame of the game's loop.
#include <korvex/core.h>
#include <korvex/graphics.h>
#include "graphics/pictures.h"
#include "graphics/pixel_format.h"
#include "platform/platform_render_device.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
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

// Reading a pixel makes the driver finish the frame, so both sides are timed for
// the whole of their work.
uint32_t ReadOnePixel()
{
    uint32_t pixel = 0;
    DeviceReadBackBuffer(DeviceRect{0, 0, 1, 1}, &pixel, 4);
    return pixel;
}

int MakeSprite(int size)
{
    PixelImage image{};
    CreateXrgb8Format(&image.format);
    image.width = image.height = size;
    image.pitch = size * 4;
    image.pixels = AllocatePixelBlock(image.pitch, size, 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t value = SpritePixel(x, y, size);
            std::memcpy(image.pixels + y * image.pitch + x * 4, &value, 4);
        }
    SetTransparentColor(0, 0, 0);
    const int handle = CreatePictureFromImage(&image, nullptr);
    ReleasePixelImage(&image);
    return handle;
}

// The engine starts once a process; it runs after SDL's renderer is done, since both
// draw through the current OpenGL context.
bool StartEngineOnce()
{
    static const bool started = [] {
        ChangeWindowMode(1);
        SetDoubleStartAllowed(1);
        SetLogFileEnabled(0);
        SetWaitVSync(0);
        SelectScreenMode(kWidth, kHeight, 16, 60);
        if (EngineStartup() != 0) return false;
        SetDrawTarget(-2);
        return true;
    }();
    return started;
}

void EngineSprites(benchmark::State& state)
{
    const int count = int(state.range(0)), size = int(state.range(1));
    if (!StartEngineOnce()) {
        state.SkipWithError("engine start-up failed");
        return;
    }
    const int sprite = MakeSprite(size);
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
