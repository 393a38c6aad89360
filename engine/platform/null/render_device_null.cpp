// The null render backend: a device that needs no surface of the window, accepts every
// call and draws nothing. Textures keep their shape and contents (render_device.cpp
// holds them), so pictures load, lock and answer their sizes as on a real device; the
// back buffer reads back as zeros and a level as the contents last unlocked.
#include "platform/render_backend.h"

#include <algorithm>
#include <cstring>

namespace {

// Answers as a driver without limits of its own would.
DeviceCaps NullCapabilities()
{
    DeviceCaps caps;
    caps.maxTextureWidth = 8192;
    caps.maxTextureHeight = 8192;
    caps.driver = "null";
    caps.description = "draws nothing";
    return caps;
}

const DeviceCaps kNullCaps = NullCapabilities();

bool NullCreate(const DeviceCreateInfo&) { return true; }
void NullRelease() {}
void NullLose() {}
const DeviceCaps& NullCapabilitiesOf() { return kNullCaps; }
bool NullBlockCompression() { return true; }
bool NullCreateTexture(DeviceTexture*) { return true; }
void NullReleaseTexture(DeviceTexture*) {}
void NullUploadTexture(DeviceTexture*, int, const DeviceRect&, ReplacedTexels) {}
void NullFillTexture(DeviceTexture*, const DeviceRect&, uint32_t) {}

void NullQueryTextureLevel(const DeviceTexture* texture, int level, DeviceLevelInfo* info)
{
    info->width = std::max(1, texture->width >> level);
    info->height = std::max(1, texture->height >> level);
    info->compressed = DeviceFormatPixelBytes(texture->format) == 0;
    info->contents = texture->shadow[size_t(level)];
}

void NullSetState(DeviceState, int) {}
void NullSetTexture(DeviceTexture*) {}
bool NullDraw(DeviceVertexKind, DevicePrimitive, const void*, int) { return true; }
void NullSetRenderTarget(DeviceTexture*) {}
void NullSetClipRect(const DeviceRect*) {}
void NullClear(const DeviceRect*, uint32_t, bool) {}

bool NullReadBackBuffer(const DeviceRect& rect, void* pixels, int pitch)
{
    const size_t rowBytes = size_t(rect.right - rect.left) * size_t(DeviceFormatPixelBytes(DeviceCreated().backBufferFormat));
    for (int row = 0; row < rect.bottom - rect.top; ++row)
        std::memset(static_cast<unsigned char*>(pixels) + size_t(row) * size_t(pitch), 0, rowBytes);
    return true;
}

void NullComposeFrame(const DeviceRect&) {}
void NullShowFrame() {}
bool NullSwapWaits() { return false; }
int NullDisplayRefreshRate() { return 0; }

} // namespace

const RenderBackend kNullRenderBackend = {
    .name = "null",
    .surface = WindowSurface::Bare,
    .create = NullCreate,
    .release = NullRelease,
    .lose = NullLose,
    .capabilities = NullCapabilitiesOf,
    .blockCompression = NullBlockCompression,
    .createTexture = NullCreateTexture,
    .releaseTexture = NullReleaseTexture,
    .uploadTexture = NullUploadTexture,
    .fillTexture = NullFillTexture,
    .queryTextureLevel = NullQueryTextureLevel,
    .setState = NullSetState,
    .setTexture = NullSetTexture,
    .draw = NullDraw,
    .setRenderTarget = NullSetRenderTarget,
    .setClipRect = NullSetClipRect,
    .clear = NullClear,
    .readBackBuffer = NullReadBackBuffer,
    .composeFrame = NullComposeFrame,
    .showFrame = NullShowFrame,
    .swapWaits = NullSwapWaits,
    .displayRefreshRate = NullDisplayRefreshRate,
};
