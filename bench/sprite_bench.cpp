// Sprites per second through DrawPicture, beside two peers doing the same work:
// SDL's own renderer (its OpenGL driver, SDL_RenderCopy) and a hand-written OpenGL 3.3
// batcher (one vertex buffer kept for the run, one draw call per texture), all
// presenting without waiting: (a) 10,000 keyed 2 x 2 sprites a frame (the CPU side),
// (b) 1,000 keyed 64 x 64 sprites a frame (pixel fill). The batcher draws as the engine
// does: into a 640 x 480 RGB8 framebuffer object, from an RGBA8 texture of at least
// 8 x 8, the colour key as an alpha test (alpha above 16 of 255 passes) with blending
// off, then the framebuffer copied into the window and swapped. Each frame ends with a
// one-pixel read-back on every side. The sprite figures give the wall-clock time of a
// frame and the CPU time of the whole process in it (the driver's rasteriser threads
// too), which a shared, busy machine disturbs less. Beside them, shapes through the
// engine: lines, filled circles and triangles a frame. Also the CPU time of one frame
// of the game's loop.
#include "bench_engine.h"
#include <korvex/core.h>
#include <korvex/graphics.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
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

// The hand-written batcher's program: pixel positions in, the alpha test in the
// fragment shader as the engine's keyed draw has it.
constexpr const char* kBatcherVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texCoord;
uniform vec2 screenSize;
out vec2 uv;
void main()
{
    gl_Position = vec4(position * 2.0 / screenSize - 1.0, 0.0, 1.0);
    uv = texCoord;
}
)";
constexpr const char* kBatcherFragmentShader = R"(#version 330 core
in vec2 uv;
uniform sampler2D picture;
out vec4 fragment;
void main()
{
    vec4 texel = texture(picture, uv);
    if (texel.a * 255.0 < 16.5) discard;
    fragment = texel;
}
)";

GLuint BatcherShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint BatcherProgram()
{
    const GLuint program = glCreateProgram();
    const GLuint vertex = BatcherShader(GL_VERTEX_SHADER, kBatcherVertexShader);
    const GLuint fragment = BatcherShader(GL_FRAGMENT_SHADER, kBatcherFragmentShader);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "screenSize"), float(kWidth), float(kHeight));
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    return program;
}

// No colour: at full brightness the engine's program ignores its vertex colour too.
struct BatcherVertex {
    float x, y, u, v;
};

// The batcher's objects: a window with a 3.3 core context, the screen framebuffer,
// the sprite's texture, and one vertex and one index buffer sized for the whole frame.
struct Batcher {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0, framebuffer = 0, colour = 0, texture = 0, sampler = 0, vertexArray = 0;
    GLuint buffers[2] = {0, 0}; // vertices, indices
    float texelScale = 1;       // the sprite's side over the texture's

    Batcher(int count, int size)
    {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (window != nullptr) context = SDL_GL_CreateContext(window);
        if (context == nullptr) return;
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_SetSwapInterval(0);
        program = BatcherProgram();
        MakeScreen();
        MakeTexture(size);
        MakeBuffers(count);
    }

    ~Batcher()
    {
        if (context != nullptr) {
            glDeleteBuffers(2, buffers);
            glDeleteVertexArrays(1, &vertexArray);
            glDeleteSamplers(1, &sampler);
            glDeleteTextures(1, &texture);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &colour);
            glDeleteProgram(program);
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Ready() const { return program != 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

    void MakeScreen()
    {
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, kWidth, kHeight);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
    }

    // The sprite in the corner of a texture of at least 8 x 8, keyed pixels transparent.
    void MakeTexture(int size)
    {
        const int side = std::max(size, 8);
        texelScale = float(size) / float(side);
        std::vector<uint32_t> pixels(size_t(side * side), 0u);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const uint32_t value = SpritePixel(x, y, size);
                pixels[size_t(y * side + x)] = value == 0xFF000000u ? 0u : value;
            }
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenSamplers(1, &sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindSampler(0, sampler);
    }

    // Four corners a sprite; the indices, fixed for the run, make two triangles of them.
    void MakeBuffers(int count)
    {
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(BatcherVertex) * 4 * size_t(count)), nullptr, GL_STREAM_DRAW);
        const GLsizei stride = sizeof(BatcherVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8));
        std::vector<uint32_t> indices;
        for (uint32_t i = 0; i < uint32_t(count); ++i)
            for (const uint32_t corner : {0u, 1u, 2u, 3u, 2u, 1u}) indices.push_back(4 * i + corner);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    }
};

void GlBatcherSprites(benchmark::State& state)
{
    const int count = int(state.range(0)), size = int(state.range(1));
    Batcher batcher(count, size);
    if (!batcher.Ready()) {
        state.SkipWithError("the batcher's OpenGL 3.3 context or objects failed");
        return;
    }
    const Positions positions(count, size);
    std::vector<BatcherVertex> vertices(size_t(count) * 4);
    const float side = float(size), uv = batcher.texelScale;
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, batcher.framebuffer);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The screen's row 0 is its top row, as the engine's is: y grows downwards and
        // the quad's corners run top-left, top-right, bottom-left, bottom-right.
        BatcherVertex* out = vertices.data();
        for (int i = 0; i < count; ++i) {
            const float left = float(positions.x[size_t(i)]), top = float(positions.y[size_t(i)]);
            *out++ = {left, top, 0.0f, 0.0f};
            *out++ = {left + side, top, uv, 0.0f};
            *out++ = {left, top + side, 0.0f, uv};
            *out++ = {left + side, top + side, uv, uv};
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(BatcherVertex)), vertices.data());
        glBindTexture(GL_TEXTURE_2D, batcher.texture);
        glDrawElements(GL_TRIANGLES, 6 * count, GL_UNSIGNED_INT, nullptr);
        // Shown as the engine shows its screen: the window cleared, the screen copied
        // into it upside down (the window's row 0 is its bottom), and a swap.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitFramebuffer(0, 0, kWidth, kHeight, 0, kHeight, kWidth, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glFinish();
        SDL_GL_SwapWindow(batcher.window);
        glBindFramebuffer(GL_FRAMEBUFFER, batcher.framebuffer);
        benchmark::DoNotOptimize(ReadOnePixel());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Shapes per second through the engine, in the same process as the sprites: a frame
// of `count` one-pixel lines (up to 40 pixels long), filled circles (radius 3 to 10,
// 16 to 24 corners) or filled triangles (up to 20 pixels a side), each in its own
// colour, at the positions the sprites use.
enum ShapeKind : int64_t { kLines, kFilledCircles, kTriangles };

void DrawBenchShape(int64_t kind, int i, float x, float y)
{
    const uint32_t color = GetColorCode(40 + i % 200, 255 - i % 128, 90 + i % 160);
    const float size = float(i % 8);
    if (kind == kLines) DrawLine(x, y, x + 40 - 5 * size, y + 5 * size, color);
    else if (kind == kFilledCircles) DrawCircle(x + 10, y + 10, 3 + size, color, kFilled);
    else DrawTriangle(x, y, x + 20, y + size, x + size, y + 20, color, kFilled);
}

void EngineShapes(benchmark::State& state)
{
    const int64_t kind = state.range(0);
    const int count = int(state.range(1));
    if (!StartEngineOnce()) {
        state.SkipWithError("engine start-up failed");
        return;
    }
    const Positions positions(count, 64);
    for (auto _ : state) {
        ClearTargetScreen();
        for (int i = 0; i < count; ++i)
            DrawBenchShape(kind, i, float(positions.x[size_t(i)]), float(positions.y[size_t(i)]));
        PresentFrame();
        benchmark::DoNotOptimize(ReadOnePixel());
    }
    state.SetItemsProcessed(state.iterations() * count);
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

BENCHMARK(SdlRendererSprites)->Args({10000, 2})->Args({1000, 64})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(GlBatcherSprites)->Args({10000, 2})->Args({1000, 64})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(EngineSprites)->Args({10000, 2})->Args({1000, 64})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(EngineShapes)->ArgNames({"kind", "count"})->Args({kLines, 10000})->Args({kFilledCircles, 1000})->Args({kTriangles, 10000})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(GameLoopFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EngineShutdown();
    return 0;
}
