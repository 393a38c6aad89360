// The render device's context: creation on the main window, capabilities and format
// answers, release, the simulated loss, swap timing and the emulated vertical blank.
#include "platform/gl/gl_device.h"

#include "platform/platform_clock.h"
#include "platform/sdl/sdl_event_sink.h"

#include <algorithm>

namespace {

GlDevice device;

constexpr GlFormat kFormats[] = {
    {D3DFMT_A8R8G8B8, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4},
    {D3DFMT_X8R8G8B8, GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4},
    {D3DFMT_R5G6B5, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
    {D3DFMT_X1R5G5B5, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2},
    {D3DFMT_A1R5G5B5, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2},
    {D3DFMT_A4R4G4B4, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2},
    {D3DFMT_A16B16G16R16F, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8},
    {D3DFMT_A32B32G32R32F, GL_RGBA32F, GL_RGBA, GL_FLOAT, 16},
    {D3DFMT_DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, 0},
    {D3DFMT_DXT2, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, 0},
    {D3DFMT_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, 0},
    {D3DFMT_DXT4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, 0},
    {D3DFMT_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, 0},
};

constexpr int kSwapSamples = 10;
constexpr double kNonWaitingSwapMicros = 2000.0;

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
    device.realMaxTexture = maxSize > 0 ? maxSize : 256;
    const int limit = device.textureLimit > 0 ? std::min(device.textureLimit, device.realMaxTexture) : device.realMaxTexture;
    device.caps.maxTextureWidth = limit;
    device.caps.maxTextureHeight = limit;
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    device.caps.driver = vendor != nullptr ? vendor : "";
    device.caps.description = renderer != nullptr ? renderer : "";
}

// Swaps that return at once mean the driver does not wait for the display.
void MeasureSwaps()
{
    SDL_Window* window = SdlMainWindow();
    SDL_GL_SetSwapInterval(device.info.waitVSync ? 1 : 0);
    const LeakCheckPause pause;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const uint64_t start = PlatformCounter();
    for (int i = 0; i < kSwapSamples; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    const double micros = double(PlatformCounter() - start) * 1e6 / double(PlatformCounterFrequency());
    device.swapWaits = device.info.waitVSync && SDL_GL_GetSwapInterval() == 1 && micros / kSwapSamples >= kNonWaitingSwapMicros;
    BindCurrentTarget();
}

void ReadDisplayRefresh()
{
    SDL_DisplayMode mode{};
    SDL_Window* window = SdlMainWindow();
    device.displayRefresh = (window != nullptr && SDL_GetWindowDisplayMode(window, &mode) == 0) ? mode.refresh_rate : 0;
    if (device.displayRefresh == 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) device.displayRefresh = mode.refresh_rate;
}

} // namespace

GlDevice& Gl() { return device; }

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

const GlFormat* FindGlFormat(int format)
{
    for (const GlFormat& entry : kFormats)
        if (entry.format == format) return &entry;
    return nullptr;
}

int GlLevelPitch(const GlFormat& format, int width)
{
    if (format.bytesPerPixel != 0) return width * format.bytesPerPixel;
    const int blockBytes = format.format == D3DFMT_DXT1 ? 8 : 16;
    return std::max(1, (width + 3) / 4) * blockBytes;
}

size_t GlLevelBytes(const GlFormat& format, int width, int height)
{
    const size_t rows = format.bytesPerPixel != 0 ? size_t(height) : size_t(std::max(1, (height + 3) / 4));
    return size_t(GlLevelPitch(format, width)) * rows;
}

bool DeviceCreate(const DeviceCreateInfo& info)
{
    SDL_Window* window = SdlMainWindow();
    if (window == nullptr || device.context != nullptr) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    device.context = SDL_GL_CreateContext(window);
    if (device.context == nullptr) return false;
    SDL_GL_MakeCurrent(window, device.context);
    ++device.generation;
    device.lost = false;
    device.info = info;
    ReadCapabilities();
    if (!CreatePipeline() || !CreateBackBuffer()) {
        DeviceRelease();
        return false;
    }
    ResetDeviceStates();
    ReadDisplayRefresh();
    MeasureSwaps();
    device.vblankEpoch = PlatformCounter();
    return true;
}

void DeviceRelease()
{
    if (device.context != nullptr) {
        if (!device.lost) {
            ReleasePipeline();
            ReleaseBackBuffer();
        }
        SDL_GL_MakeCurrent(SdlMainWindow(), nullptr);
        SDL_GL_DeleteContext(device.context);
    }
    device.context = nullptr;
    device.backFramebuffer = device.backColor = device.depthBuffer = 0;
    device.programs.fill(GlProgram{});
    device.currentProgram = nullptr;
    device.texture = nullptr;
    device.target = nullptr;
    device.lost = false;
}

bool DeviceExists() { return device.context != nullptr && !device.lost; }

void DeviceLose()
{
    if (device.context == nullptr || device.lost) return;
    SDL_GL_MakeCurrent(SdlMainWindow(), nullptr);
    SDL_GL_DeleteContext(device.context);
    device.context = nullptr;
    device.programs.fill(GlProgram{});
    device.currentProgram = nullptr;
    ++device.generation;
    device.texture = nullptr;
    device.target = nullptr;
    device.lost = true;
}

bool DeviceIsLost() { return device.lost; }

const DeviceCaps& DeviceCapabilities() { return device.caps; }

bool DeviceFormatAvailable(int format, DeviceFormatUsage usage)
{
    if (format == D3DFMT_UNKNOWN || format == device.withdrawnFormat) return false;
    switch (usage) {
    case DeviceFormatUsage::Depth:
        return format == D3DFMT_D16 || format == D3DFMT_D24X8 || format == D3DFMT_D32;
    case DeviceFormatUsage::DisplayMode:
        return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_X8R8G8B8;
    case DeviceFormatUsage::RenderTarget: {
        const GlFormat* entry = FindGlFormat(format);
        return entry != nullptr && entry->bytesPerPixel != 0;
    }
    case DeviceFormatUsage::Texture: {
        const GlFormat* entry = FindGlFormat(format);
        if (entry == nullptr) return false;
        if (entry->bytesPerPixel != 0) return true;
        return !device.blockCompressionHidden && (device.context == nullptr || HasExtension("GL_EXT_texture_compression_s3tc"));
    }
    }
    return false;
}

void DeviceWithdrawFormat(int format) { device.withdrawnFormat = format; }

void DeviceHideBlockCompression(bool hidden) { device.blockCompressionHidden = hidden; }

void DeviceLimitTextureSize(int size)
{
    device.textureLimit = size;
    if (device.context != nullptr && !device.lost) ReadCapabilities();
}

bool DeviceSwapWaits() { return device.swapWaits; }

int DeviceDisplayRefreshRate() { return device.displayRefresh; }

void DeviceWaitVerticalBlank()
{
    const int rate = device.displayRefresh > 0 ? device.displayRefresh : 60;
    const uint64_t period = PlatformCounterFrequency() / uint64_t(rate);
    const uint64_t now = PlatformCounter();
    const uint64_t next = device.vblankEpoch + ((now - device.vblankEpoch) / period + 1) * period;
    PlatformSleepUntilCounter(next);
}
