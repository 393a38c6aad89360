// The OpenGL 3.3 render backend's context: creation on the main window's OpenGL
// surface, capabilities, release, the simulated loss and swap timing; and its row of
// the backend table.
#include "platform/gl/gl_device.h"

#include "platform/platform_clock.h"

#include <algorithm>

namespace {

// The single device state of this backend; the other GL files reach it through Gl().
GlDevice device;

// Each row maps an engine format code to its GL internal format, pixel format and pixel type.
// Compressed rows have no pixel format or type. DXT2 shares DXT3's GL format and DXT4 shares
// DXT5's, since GL has no premultiplied variants here.
constexpr GlFormat kFormats[] = {
    {D3DFMT_A8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {D3DFMT_X8R8G8B8, GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {D3DFMT_R5G6B5, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {D3DFMT_X1R5G5B5, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {D3DFMT_A1R5G5B5, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {D3DFMT_A4R4G4B4, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {D3DFMT_A16B16G16R16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
    {D3DFMT_A32B32G32R32F, GL_RGBA32F, GL_RGBA, GL_FLOAT},
    {D3DFMT_DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0},
    {D3DFMT_DXT2, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0},
    {D3DFMT_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0},
    {D3DFMT_DXT4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0},
    {D3DFMT_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0},
};

constexpr int kSwapSamples = 10;
// The average swap time at or above which swaps count as waiting. For example, 10 swaps taking
// 160000 microseconds average 16000 and count as waiting, while 5000 microseconds in all average
// 500 and do not.
constexpr double kNonWaitingSwapMicros = 2000.0;

// Walks the indexed extension list with glGetStringi, which is the query a 3.3 core context
// offers. It needs a current context.
bool HasExtension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (extension != nullptr && std::string_view(extension) == name) return true;
    }
    return false;
}

void ReadCapabilities()
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // If the query fails or reports zero, the size falls back to 256. Textures are treated as
    // square-limited, so the height limit copies the width.
    device.caps.maxTextureWidth = maxSize > 0 ? maxSize : 256;
    device.caps.maxTextureHeight = device.caps.maxTextureWidth;
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    device.caps.driver = vendor != nullptr ? vendor : "";
    device.caps.description = renderer != nullptr ? renderer : "";
}

// Swaps that return at once mean the driver does not wait for the display.
void MeasureSwaps()
{
    // The swap interval is set before timing, so the measurement reflects the vsync setting
    // actually applied.
    PlatformSetGlSwapInterval(device.info.waitVSync ? 1 : 0);
    const LeakCheckPause pause;
    // Clears and swaps go to the window's default framebuffer. BindCurrentTarget at the end
    // restores whatever target the engine had bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const uint64_t start = PlatformCounter();
    for (int i = 0; i < kSwapSamples; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        PlatformSwapGlWindow();
    }
    // glFinish makes the timing include work the driver has queued but not yet done.
    glFinish();
    const double micros = double(PlatformCounter() - start) * 1e6 / double(PlatformCounterFrequency());
    // Swaps count as waiting only if vsync was asked for, the interval really took effect as 1,
    // and the average reaches the threshold.
    device.swapWaits = device.info.waitVSync && PlatformGlSwapInterval() == 1 && micros / kSwapSamples >= kNonWaitingSwapMicros;
    BindCurrentTarget();
}

// Deletes the context, and with it every object it held.
void GlLose()
{
    // Every cached pointer and program is cleared after the context goes, so nothing refers to
    // objects that died with it.
    PlatformDeleteGlContext(device.context);
    device.context = nullptr;
    device.programs.fill(GlProgram{});
    device.currentProgram = nullptr;
    device.texture = nullptr;
    device.target = nullptr;
    device.pendingQuads = 0; // drawn nowhere: their buffers died with the context
    device.pendingTexture = nullptr;
}

void GlRelease()
{
    // GL objects are released explicitly only while the context is live and not lost. GlLose
    // deletes the context in either case.
    if (device.context != nullptr && !DeviceIsLost()) {
        ReleasePipeline();
        ReleaseBackBuffer();
    }
    GlLose();
    // The framebuffer and renderbuffer names are zeroed because they belonged to the deleted
    // context.
    device.backFramebuffer = device.backColor = device.depthBuffer = 0;
}

const DeviceCaps& GlCapabilities() { return device.caps; }

// Block-compressed textures need the S3TC extension; before the first context the
// answer is yes, as the formats are probed on a device.
bool GlBlockCompression() { return device.context == nullptr || HasExtension("GL_EXT_texture_compression_s3tc"); }

bool GlSwapWaits() { return device.swapWaits; }

int GlDisplayRefreshRate() { return device.displayRefresh; }

bool GlCreate(const DeviceCreateInfo& info)
{
    // Refuses a second creation while a context exists. MeasureSwaps runs last because it draws
    // and rebinds the current target, which needs the pipeline, back buffer and states already in
    // place.
    if (device.context != nullptr) return false;
    device.context = PlatformCreateGlContext(3, 3);
    if (device.context == nullptr) return false;
    if (!LoadGlFunctions()) {
        // Only the context exists at this point, so it is deleted directly rather than through
        // GlRelease.
        PlatformDeleteGlContext(device.context);
        device.context = nullptr;
        return false;
    }
    device.info = info;
    ReadCapabilities();
    if (!CreatePipeline() || !CreateBackBuffer()) {
        // GlRelease tears down whatever part of the pipeline or back buffer was made.
        GlRelease();
        return false;
    }
    ResetDeviceStates();
    device.displayRefresh = PlatformWindowRefreshRate();
    MeasureSwaps();
    return true;
}

} // namespace

// This backend's entry in the render backend table, binding each engine operation to its GL
// implementation.
const RenderBackend kGlRenderBackend = {
    .name = "gl",
    .surface = WindowSurface::OpenGl,
    .create = GlCreate,
    .release = GlRelease,
    .lose = GlLose,
    .capabilities = GlCapabilities,
    .blockCompression = GlBlockCompression,
    .createTexture = GlCreateTexture,
    .releaseTexture = GlReleaseTexture,
    .uploadTexture = GlUploadTexture,
    .fillTexture = GlFillTexture,
    .queryTextureLevel = GlQueryTextureLevel,
    .setState = GlSetState,
    .setTexture = GlSetTexture,
    .draw = GlDraw,
    .setRenderTarget = GlSetRenderTarget,
    .setClipRect = GlSetClipRect,
    .clear = GlClear,
    .readBackBuffer = GlReadBackBuffer,
    .composeFrame = GlComposeFrame,
    .showFrame = GlShowFrame,
    .swapWaits = GlSwapWaits,
    .displayRefreshRate = GlDisplayRefreshRate,
};

GlDevice& Gl() { return device; }

// Scoped pause of the leak checker. It takes effect only when built with KORVEX_LEAK_CHECKER;
// otherwise construction and destruction do nothing.
LeakCheckPause::LeakCheckPause()
{
#if defined(KORVEX_LEAK_CHECKER)
    __lsan_disable();
#endif
}

LeakCheckPause::~LeakCheckPause()
{
#if defined(KORVEX_LEAK_CHECKER)
    __lsan_enable();
#endif
}

// Linear search of the format table; null for a format the backend does not map.
const GlFormat* FindGlFormat(int format)
{
    for (const GlFormat& entry : kFormats)
        if (entry.format == format) return &entry;
    return nullptr;
}

