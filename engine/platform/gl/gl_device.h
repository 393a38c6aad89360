// State shared by the OpenGL render-device files: the context, the back buffer, the
// program and vertex arrays, and the states last asked for.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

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

#include "platform/platform_render_device.h"

#include <array>
#include <cstdint>
#include <vector>

struct DeviceTexture {
    GLuint name = 0;
    int generation = 0; // the context the name belongs to
    int width = 0;
    int height = 0;
    int levels = 1;
    int format = D3DFMT_UNKNOWN;
    bool renderTarget = false;
    GLuint framebuffer = 0; // render-target textures only
    std::vector<std::vector<unsigned char>> shadow; // current contents per level
    std::vector<DeviceRect> locked;                 // the rectangle to upload per level
};

// How one surface format is stored and transferred.
struct GlFormat {
    int format;
    GLenum internalFormat;
    GLenum pixelFormat;
    GLenum pixelType;
    int bytesPerPixel; // 0 for block-compressed formats
};
const GlFormat* FindGlFormat(int format);
// Bytes of one level of a texture of this format.
size_t GlLevelBytes(const GlFormat& format, int width, int height);
int GlLevelPitch(const GlFormat& format, int width);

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

struct GlDevice {
    SDL_GLContext context = nullptr;
    int generation = 0;
    bool lost = false;
    DeviceCreateInfo info;
    DeviceCaps caps;
    int realMaxTexture = 0;
    int textureLimit = 0;
    int withdrawnFormat = 0;
    bool blockCompressionHidden = false;

    GLuint backFramebuffer = 0;
    GLuint backColor = 0;
    GLuint depthBuffer = 0;
    int depthWidth = 0;
    int depthHeight = 0;

    std::array<GlProgram, kProgramCount> programs{};
    GlProgram* currentProgram = nullptr;
    GLuint vertexArrays[2] = {0, 0};
    GLuint vertexBuffers[2] = {0, 0};
    GLuint samplers[3] = {0, 0, 0};

    std::array<int, size_t(DeviceState::Count)> states{};
    uint32_t dirtyStates = ~0u;
    DeviceTexture* texture = nullptr;
    DeviceTexture* target = nullptr; // null: the back buffer
    int targetWidth = 0;
    int targetHeight = 0;

    long long drawCalls = 0;
    bool swapWaits = false;
    int displayRefresh = 0;
    uint64_t vblankEpoch = 0;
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
