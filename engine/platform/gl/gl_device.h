// State shared by the OpenGL render-device files: the context, the back buffer, the
// program and vertex arrays, and the states last asked for.
#pragma once

#include "platform/gl/gl_functions.h"

#if defined(__SANITIZE_ADDRESS__)
#define KORVEX_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEX_LEAK_CHECKER 1
#endif
#endif
#if defined(KORVEX_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/render_backend.h"

#include <array>
#include <cstdint>
#include <vector>

// How one surface format is stored and transferred.
struct GlFormat {
    int format;
    GLenum internalFormat;
    GLenum pixelFormat;
    GLenum pixelType;
};
const GlFormat* FindGlFormat(int format);

// A fragment program variant: texture on or off, colour and alpha operation, alpha test
// (a kCmp* function; 0 means no test).

struct ProgramKey {
    int textured, colorOp, alphaOp, alphaFunc;
    int Index() const { return ((textured * 3 + colorOp) * 3 + alphaOp) * 9 + alphaFunc; }
};
constexpr int kProgramCount = 2 * 3 * 3 * 9;

struct GlProgram {
    GLuint name = 0;
    GLint uniformTarget = -1, uniformAlphaRef = -1;
    int targetWidth = 0, targetHeight = 0; // last sent
    int alphaRef = -1;
};

// A vertex buffer with the vertex array that reads it (a vertex array names its buffer).
struct GlVertexStream {
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLsizeiptr bytes = 0;
};
constexpr int kStreamsPerKind = 3;

struct GlDevice {
    PlatformGlContext context = nullptr;
    DeviceCreateInfo info;
    DeviceCaps caps;

    GLuint backFramebuffer = 0;
    GLuint backColor = 0;
    GLuint depthBuffer = 0;
    int depthWidth = 0;
    int depthHeight = 0;

    std::array<GlProgram, kProgramCount> programs{};
    GlProgram* currentProgram = nullptr;
    // Each vertex kind streams through a ring of buffers, each filled front to back.
    std::array<GlVertexStream, kStreamsPerKind> streams[2]{};
    int streamSlot[2] = {0, 0};
    GLsizeiptr streamUsed[2] = {0, 0};
    GLuint quadIndices = 0; // two triangles a quad, for every quad list
    // Quads streamed and not yet drawn: quad lists that follow each other with nothing
    // changed between them reach the driver as one draw.
    int pendingKind = 0;
    GLint pendingFirst = 0;
    int pendingQuads = 0;
    DeviceTexture* pendingTexture = nullptr;
    GLuint drawTexture = 0; // the texture name bound for the draws since the last state change
    GLuint samplers[3] = {0, 0, 0};

    std::array<int, size_t(DeviceState::Count)> states{};
    uint32_t dirtyStates = ~0u;
    DeviceTexture* texture = nullptr;
    DeviceTexture* target = nullptr; // null: the back buffer
    int targetWidth = 0;
    int targetHeight = 0;

    bool swapWaits = false;
    int displayRefresh = 0;
};

GlDevice& Gl();

// Drawing into the window and swapping make the driver allocate window buffers that
// it keeps until it is unloaded at exit, where it drops them unfreed; while one of
// these lives the leak checker of a sanitizer build does not count new blocks.
struct LeakCheckPause {
    LeakCheckPause();
    ~LeakCheckPause();
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

// Pipeline (gl_pipeline.cpp).
bool CreatePipeline();
void ReleasePipeline();
void ResetDeviceStates();

// Back buffer and targets (gl_targets.cpp).
bool CreateBackBuffer();
void ReleaseBackBuffer();
void BindCurrentTarget();
void GlSetRenderTarget(DeviceTexture* target);
void GlSetClipRect(const DeviceRect* rect);
void GlClear(const DeviceRect* rect, uint32_t argb, bool clearDepth);
bool GlReadBackBuffer(const DeviceRect& rect, void* pixels, int pitch);
void GlComposeFrame(const DeviceRect& shown);
void GlShowFrame();

// Drawing (gl_pipeline.cpp).
// Draws the pending quads; every other use of the context first calls it.
void SubmitPendingQuads();
void GlSetState(DeviceState state, int value);
void GlSetTexture(DeviceTexture* texture);
bool GlDraw(DeviceVertexKind kind, DevicePrimitive primitive, const void* vertices, int vertexCount);

// Textures (gl_textures.cpp).
bool GlCreateTexture(DeviceTexture* texture);
void GlReleaseTexture(DeviceTexture* texture);
void GlUploadTexture(DeviceTexture* texture, int level, const DeviceRect& rect, ReplacedTexels replaced);
void GlFillTexture(DeviceTexture* texture, const DeviceRect& rect, uint32_t argb);
void GlQueryTextureLevel(const DeviceTexture* texture, int level, DeviceLevelInfo* info);
