// What a render backend gives the render device: one table of calls, one row of
// kRenderBackends (render_device.cpp). The calls behind platform_render_device.h that
// every backend would answer alike live in render_device.cpp once: the choice of
// backend, the device's existence and loss, format answers and the test switches,
// texture records with their level contents and locks, the draw count, read-back
// bounds and the emulated vertical blank. A backend does only what touches its library.
#pragma once

#include "platform/platform_render_device.h"
#include "platform/platform_window.h"

#include <cstddef>
#include <vector>

// A texture as every backend keeps it: its shape, the contents of each level (what a
// lock hands out) and the rectangle locked per level. `name` and `framebuffer` are the
// backend's own names for it.
struct DeviceTexture {
    int generation = 0; // the device the texture was made on; it dies with that device
    int width = 0;
    int height = 0;
    int levels = 1;
    int format = D3DFMT_UNKNOWN;
    bool renderTarget = false;
    unsigned int name = 0;
    unsigned int framebuffer = 0; // render-target textures only
    std::vector<std::vector<unsigned char>> shadow; // current contents per level
    std::vector<DeviceRect> locked;                 // the rectangle to upload per level
};

struct RenderBackend {
    const char* name;      // the value of KORVEX_RENDERER that picks it
    WindowSurface surface; // what the main window must offer it
    // The device on the main window; false on failure, with everything made released.
    bool (*create)(const DeviceCreateInfo& info);
    // Everything the device made; also after a loss, when only the records are left.
    void (*release)();
    // Every object dies with the context.
    void (*lose)();
    const DeviceCaps& (*capabilities)(); // the driver's own, before any test limit
    bool (*blockCompression)();          // DXT textures can be made
    // A texture record already shaped and zero-filled; false when the backend cannot
    // make its side of it.
    bool (*createTexture)(DeviceTexture* texture);
    // Drops the backend's side of a texture (the record itself is freed by the caller).
    void (*releaseTexture)(DeviceTexture* texture);
    // Sends a locked rectangle of a level's contents to the driver; draws still waiting
    // in the backend go first unless nothing they read is replaced.
    void (*uploadTexture)(DeviceTexture* texture, int level, const DeviceRect& rect, ReplacedTexels replaced);
    void (*fillTexture)(DeviceTexture* texture, const DeviceRect& rect, uint32_t argb);
    void (*queryTextureLevel)(const DeviceTexture* texture, int level, DeviceLevelInfo* info);
    void (*setState)(DeviceState state, int value);
    void (*setTexture)(DeviceTexture* texture);
    // True when the draw reached the driver.
    bool (*draw)(DeviceVertexKind kind, DevicePrimitive primitive, const void* vertices, int vertexCount);
    void (*setRenderTarget)(DeviceTexture* target);
    void (*setClipRect)(const DeviceRect* rect);
    void (*clear)(const DeviceRect* rect, uint32_t argb, bool clearDepth);
    // A rectangle already checked to lie inside the back buffer.
    bool (*readBackBuffer)(const DeviceRect& rect, void* pixels, int pitch);
    void (*composeFrame)(const DeviceRect& shown);
    void (*showFrame)();
    bool (*swapWaits)();
    int (*displayRefreshRate)();
};

extern const RenderBackend kGlRenderBackend;   // gl/gl_context.cpp
extern const RenderBackend kNullRenderBackend; // null/render_device_null.cpp

// Bytes of a pixel of a surface format the devices hold: 0 for the block-compressed
// (DXT) formats, -1 for a format no device makes.
int DeviceFormatPixelBytes(int format);
// Bytes of one row of blocks or pixels, and of one whole level.
int DeviceLevelPitch(int format, int width);
size_t DeviceLevelBytes(int format, int width, int height);
// The device the textures made now belong to; a new one with every creation and loss.
int DeviceGeneration();
// The texture is one of the present device's.
bool DeviceTextureAlive(const DeviceTexture* texture);
// The creation parameters of the present device.
const DeviceCreateInfo& DeviceCreated();
