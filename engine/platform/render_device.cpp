// The render device: the table of backends, the choice among them, and what every
// backend would answer alike (render_backend.h); the rest goes to the chosen backend.
#include "platform/render_backend.h"

#include "platform/platform_clock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// In the order they are preferred; the last one can always be had.
constexpr const RenderBackend* kRenderBackends[] = {&kGlRenderBackend, &kNullRenderBackend};

// One instance holds the device. generation goes up on every creation and every loss, so any
// texture stamped with an older value fails DeviceTextureAlive while its record remains.
struct RenderDeviceState {
    // Stays the first backend until SelectRenderDevice sets it.
    const RenderBackend* backend = kRenderBackends[0];
    bool open = false; // the backend holds a device (lost or not)
    bool lost = false;
    int generation = 0;
    DeviceCreateInfo info;
    DeviceCaps caps;
    long long drawCalls = 0;
    // The counter at creation; DeviceWaitVerticalBlank lays its grid of blanks from here.
    uint64_t vblankEpoch = 0;
    // Test switches.
    int textureLimit = 0;
    // The one format DeviceFormatAvailable refuses for every usage, set by DeviceWithdrawFormat.
    int withdrawnFormat = 0;
    bool blockCompressionHidden = false;
};

RenderDeviceState device;

const RenderBackend& Backend() { return *device.backend; }

// Exact, case-sensitive match on the backend's name; nullptr when none matches.
const RenderBackend* NamedBackend(const char* name)
{
    for (const RenderBackend* backend : kRenderBackends)
        if (std::strcmp(backend->name, name) == 0) return backend;
    return nullptr;
}

bool BlockCompressed(int format) { return DeviceFormatPixelBytes(format) == 0; }

// The test limit is applied to width and height alike, both taken from the driver's width: a limit
// of 256 on a 4096 driver gives 256 by 256, and a limit of 0 gives the driver's width for both.
void ReadCapabilities()
{
    device.caps = Backend().capabilities();
    const int real = device.caps.maxTextureWidth;
    const int limit = device.textureLimit > 0 ? std::min(device.textureLimit, real) : real;
    device.caps.maxTextureWidth = limit;
    device.caps.maxTextureHeight = limit;
}

bool LevelInside(const DeviceTexture* texture, int level)
{
    return DeviceTextureAlive(texture) && level >= 0 && level < texture->levels;
}

} // namespace

// A name in KORVEX_RENDERER that matches a backend wins outright, without asking the window.
// Otherwise the first backend in preference order whose surface the window offers is taken, and
// the loop stops on the next pass.
void SelectRenderDevice()
{
    const char* named = std::getenv("KORVEX_RENDERER");
    const RenderBackend* chosen = named != nullptr ? NamedBackend(named) : nullptr;
    for (const RenderBackend* backend : kRenderBackends) {
        if (chosen != nullptr) break;
        if (PlatformWindowOffersSurface(backend->surface)) chosen = backend;
    }
    device.backend = chosen;
}

const char* RenderDeviceName() { return Backend().name; }

WindowSurface RenderDeviceSurface() { return Backend().surface; }

int DeviceFormatPixelBytes(int format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4: return 2;
    case D3DFMT_A16B16G16R16F: return 8;
    case D3DFMT_A32B32G32R32F: return 16;
    case D3DFMT_DXT1:
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5: return 0;
    default: return -1;
    }
}

// For DXT a row is one row of 4x4 blocks: DXT1 at width 10 takes 3 blocks of 8 bytes, 24; DXT5 at
// width 1 still takes one block of 16.
int DeviceLevelPitch(int format, int width)
{
    const int pixelBytes = DeviceFormatPixelBytes(format);
    if (pixelBytes != 0) return width * pixelBytes;
    const int blockBytes = format == D3DFMT_DXT1 ? 8 : 16;
    return std::max(1, (width + 3) / 4) * blockBytes;
}

// Block formats count rows of blocks: DXT5 at 64 by 64 is 16 rows of 256 bytes, 4096 in all.
size_t DeviceLevelBytes(int format, int width, int height)
{
    const size_t rows = BlockCompressed(format) ? size_t(std::max(1, (height + 3) / 4)) : size_t(height);
    return size_t(DeviceLevelPitch(format, width)) * rows;
}

int DeviceGeneration() { return device.generation; }

bool DeviceTextureAlive(const DeviceTexture* texture)
{
    return texture != nullptr && texture->generation == device.generation && DeviceExists();
}

const DeviceCreateInfo& DeviceCreated() { return device.info; }

// Refused only while a live device exists; a lost device can be created again. The generation
// rises even when the backend then fails, so earlier textures stay dead either way.
bool DeviceCreate(const DeviceCreateInfo& info)
{
    if (device.open && !device.lost) return false;
    ++device.generation;
    device.info = info;
    device.open = true;
    device.lost = false;
    if (!Backend().create(info)) {
        device.open = false;
        return false;
    }
    ReadCapabilities();
    device.vblankEpoch = PlatformCounter();
    return true;
}

// Calls the backend whatever the state, then leaves neither open nor lost.
void DeviceRelease()
{
    Backend().release();
    device.open = false;
    device.lost = false;
}

bool DeviceExists() { return device.open && !device.lost; }

// Only a live device can be lost; the generation bump kills every texture at once while the
// records stay for DeviceReleaseTexture.
void DeviceLose()
{
    if (!DeviceExists()) return;
    Backend().lose();
    ++device.generation;
    device.lost = true;
}

bool DeviceIsLost() { return device.lost; }

const DeviceCaps& DeviceCapabilities() { return device.caps; }

// A withdrawn format is refused before any usage is checked.
bool DeviceFormatAvailable(int format, DeviceFormatUsage usage)
{
    if (format == D3DFMT_UNKNOWN || format == device.withdrawnFormat) return false;
    switch (usage) {
    case DeviceFormatUsage::Depth: return format == D3DFMT_D16 || format == D3DFMT_D24X8 || format == D3DFMT_D32;
    case DeviceFormatUsage::DisplayMode:
        return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_X8R8G8B8;
    case DeviceFormatUsage::RenderTarget: return DeviceFormatPixelBytes(format) > 0;
    case DeviceFormatUsage::Texture:
        if (!BlockCompressed(format)) return DeviceFormatPixelBytes(format) > 0;
        // DXT textures need the test switch off and the backend's yes.
        return !device.blockCompressionHidden && Backend().blockCompression();
    }
    return false;
}

void DeviceWithdrawFormat(int format) { device.withdrawnFormat = format; }

void DeviceHideBlockCompression(bool hidden) { device.blockCompressionHidden = hidden; }

// Applied now on a live device; otherwise the next DeviceCreate reads it through ReadCapabilities.
void DeviceLimitTextureSize(int size)
{
    device.textureLimit = size;
    if (DeviceExists()) ReadCapabilities();
}

DeviceTexture* DeviceCreateTexture(int width, int height, int levels, int format, bool renderTarget)
{
    const int pixelBytes = DeviceFormatPixelBytes(format);
    // Render targets must have a byte size per pixel, so block formats are refused for them; up to
    // 16 levels.
    if (!DeviceExists() || pixelBytes < 0 || width < 1 || height < 1 || width > device.caps.maxTextureWidth ||
        height > device.caps.maxTextureHeight || levels < 1 || levels > 16 || (renderTarget && pixelBytes == 0))
        return nullptr;
    DeviceTexture* texture = new (std::nothrow) DeviceTexture;
    if (texture == nullptr) return nullptr;
    texture->generation = device.generation;
    texture->width = width;
    texture->height = height;
    texture->levels = levels;
    texture->format = format;
    texture->renderTarget = renderTarget;
    texture->shadow.resize(size_t(levels));
    texture->locked.assign(size_t(levels), DeviceRect{0, 0, 0, 0});
    // Each level halves both sides, never below 1: 100 by 60 at level 3 is 12 by 7.
    for (int level = 0; level < levels; ++level)
        texture->shadow[size_t(level)].assign(
            DeviceLevelBytes(format, std::max(1, width >> level), std::max(1, height >> level)), 0);
    // On failure the record is freed through DeviceReleaseTexture, which also hands the partly
    // made texture to the backend's releaseTexture.
    if (!Backend().createTexture(texture)) {
        DeviceReleaseTexture(texture);
        return nullptr;
    }
    return texture;
}

// Dead textures, from an earlier device, still reach the backend's releaseTexture before the
// record is deleted.
void DeviceReleaseTexture(DeviceTexture* texture)
{
    if (texture == nullptr) return;
    Backend().releaseTexture(texture);
    delete texture;
}

// The rectangle is clamped into the level, with right and bottom never below left and top:
// {-5,0,300,10} on a 256-wide level becomes {0,0,256,10}. bits points at the start of the whole
// level, not at the rectangle, with the pitch of a full row.
bool DeviceLockTexture(DeviceTexture* texture, int level, const DeviceRect* rect, unsigned char** bits, int* pitch)
{
    if (!LevelInside(texture, level)) return false;
    const int width = std::max(1, texture->width >> level), height = std::max(1, texture->height >> level);
    DeviceRect whole{0, 0, width, height};
    DeviceRect area = rect != nullptr ? *rect : whole;
    area.left = std::clamp(area.left, 0, width);
    area.right = std::clamp(area.right, area.left, width);
    area.top = std::clamp(area.top, 0, height);
    area.bottom = std::clamp(area.bottom, area.top, height);
    // Block-compressed levels are always sent whole.
    if (BlockCompressed(texture->format)) area = whole;
    texture->locked[size_t(level)] = area;
    *bits = texture->shadow[size_t(level)].data();
    *pitch = DeviceLevelPitch(texture->format, width);
    return true;
}

// Only a non-empty locked rectangle is uploaded; clearing it afterwards makes a second unlock send
// nothing.
void DeviceUnlockTexture(DeviceTexture* texture, int level, ReplacedTexels replaced)
{
    if (!LevelInside(texture, level)) return;
    const DeviceRect area = texture->locked[size_t(level)];
    if (area.right > area.left && area.bottom > area.top) Backend().uploadTexture(texture, level, area, replaced);
    texture->locked[size_t(level)] = DeviceRect{0, 0, 0, 0};
}

bool DeviceFillTexture(DeviceTexture* texture, const DeviceRect& rect, uint32_t argb)
{
    if (!DeviceTextureAlive(texture) || !texture->renderTarget) return false;
    Backend().fillTexture(texture, rect, argb);
    return true;
}

int DeviceTextureFormat(const DeviceTexture* texture) { return texture != nullptr ? texture->format : D3DFMT_UNKNOWN; }

bool DeviceQueryTextureLevel(const DeviceTexture* texture, int level, DeviceLevelInfo* info)
{
    if (!LevelInside(texture, level)) return false;
    Backend().queryTextureLevel(texture, level, info);
    return true;
}

void DeviceSetState(DeviceState state, int value) { Backend().setState(state, value); }

void DeviceSetTexture(DeviceTexture* texture) { Backend().setTexture(texture); }

// Counted only when the backend says the draw reached the driver.
void DeviceDraw(DeviceVertexKind kind, DevicePrimitive primitive, const void* vertices, int vertexCount)
{
    if (!DeviceExists() || vertexCount <= 0) return;
    if (Backend().draw(kind, primitive, vertices, vertexCount)) ++device.drawCalls;
}

long long DeviceDrawCallCount() { return device.drawCalls; }

void DeviceSetRenderTarget(DeviceTexture* target)
{
    // A texture that is not a render target is passed on as nullptr.
    if (DeviceExists()) Backend().setRenderTarget((target != nullptr && target->renderTarget) ? target : nullptr);
}

void DeviceSetClipRect(const DeviceRect* rect)
{
    if (DeviceExists()) Backend().setClipRect(rect);
}

void DeviceClear(const DeviceRect* rect, uint32_t argb, bool clearDepth)
{
    if (DeviceExists()) Backend().clear(rect, argb, clearDepth);
}

int DeviceBackBufferFormat() { return device.info.backBufferFormat; }

// Refused for back-buffer formats without a byte size per pixel, for rectangles that are empty or
// leave the back buffer, and for a pitch that is not a whole number of pixels.
bool DeviceReadBackBuffer(const DeviceRect& rect, void* pixels, int pitch)
{
    const int pixelBytes = DeviceFormatPixelBytes(device.info.backBufferFormat);
    if (!DeviceExists() || pixelBytes <= 0) return false;
    if (rect.left < 0 || rect.top < 0 || rect.right > device.info.width || rect.bottom > device.info.height ||
        rect.left >= rect.right || rect.top >= rect.bottom || pitch % pixelBytes != 0)
        return false;
    return Backend().readBackBuffer(rect, pixels, pitch);
}

bool DeviceComposeFrame(const DeviceRect* source)
{
    if (!DeviceExists()) return false;
    // Without a source the whole back buffer is composed.
    Backend().composeFrame(source != nullptr ? *source : DeviceRect{0, 0, device.info.width, device.info.height});
    return true;
}

void DeviceShowFrame() { Backend().showFrame(); }

bool DevicePresent(const DeviceRect* source)
{
    if (!DeviceComposeFrame(source)) return false;
    DeviceShowFrame();
    return true;
}

bool DeviceSwapWaits() { return Backend().swapWaits(); }

int DeviceDisplayRefreshRate() { return Backend().displayRefreshRate(); }

// Sleeps to the next multiple of the period counted from the epoch, at 60 Hz when the display
// reports no rate: frequency 1000000 gives a period of 16666, and 40000 counts since the epoch
// lead to epoch + 3 × 16666 = epoch + 49998.
void DeviceWaitVerticalBlank()
{
    const int refresh = DeviceDisplayRefreshRate();
    const int rate = refresh > 0 ? refresh : 60;
    const uint64_t period = PlatformCounterFrequency() / uint64_t(rate);
    const uint64_t now = PlatformCounter();
    const uint64_t next = device.vblankEpoch + ((now - device.vblankEpoch) / period + 1) * period;
    PlatformSleepUntilCounter(next);
}
