// The render device: one rendering context on the main window with a back buffer of
// the screen's size and colour depth, textures whose levels are locked and unlocked,
// the render, sampler and texture-stage states of 2D drawing, triangle lists, clear,
// read-back and present. Formats and state values use the Direct3D 9 codes, so the
// graphics subsystem passes its own format table through unchanged. The device can be
// dropped and rebuilt as a whole, which is how a lost device is simulated.
#pragma once

#include "platform/device_formats.h"
#include "platform/platform_window.h"

#include <cstdint>
#include <string>
#include <vector>

enum class DeviceFormatUsage { Texture, RenderTarget, Depth, DisplayMode };

// States the device keeps until they are changed.
enum class DeviceState {
    ZEnable,          // 0 or 1
    AlphaBlendEnable, // 0 or 1
    SrcBlend,         // kBlend*
    DestBlend,
    BlendOp,          // kBlendOp*
    AlphaTestEnable,  // 0 or 1
    AlphaRef,         // 0..255
    AlphaFunc,        // kCmp*
    ColorOp,          // kColorOp*
    AlphaOp,          // kAlphaOp*
    Filter,           // kFilter*
    Count,
};

enum : int {
    kBlendZero = 1, kBlendOne = 2, kBlendSrcColor = 3, kBlendInvSrcColor = 4, kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6, kBlendDestAlpha = 7, kBlendInvDestAlpha = 8, kBlendDestColor = 9,
    kBlendInvDestColor = 10,
};
enum : int { kBlendOpAdd = 1, kBlendOpSubtract = 2, kBlendOpRevSubtract = 3, kBlendOpMin = 4, kBlendOpMax = 5 };
enum : int {
    kCmpNever = 1, kCmpLess = 2, kCmpEqual = 3, kCmpLessEqual = 4, kCmpGreater = 5, kCmpNotEqual = 6,
    kCmpGreaterEqual = 7, kCmpAlways = 8,
};
enum : int { kColorOpTexture = 0, kColorOpModulate = 1, kColorOpDiffuse = 2 };
enum : int { kAlphaOpTexture = 0, kAlphaOpDiffuse = 1, kAlphaOpModulate = 2 };
enum : int { kFilterPoint = 0, kFilterLinear = 1, kFilterAnisotropic = 2 };

// Vertex kinds: screen-space x, y, z, rhw and a diffuse 0xAARRGGBB word, with or
// without one pair of texture coordinates.
struct DevicePlainVertex {
    float x, y, z, rhw;
    uint32_t diffuse;
};
struct DeviceTexturedVertex {
    float x, y, z, rhw;
    uint32_t diffuse;
    float u, v;
};
enum class DeviceVertexKind { Plain, Textured };
// A quad list gives four corners a quad, top-left, top-right, bottom-left, bottom-right,
// drawn as the triangles (top-left, top-right, bottom-left) and (bottom-right,
// bottom-left, top-right).
enum class DevicePrimitive { PointList, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan, QuadList };

struct DeviceRect {
    int left, top, right, bottom; // right and bottom exclusive
};

struct DeviceCreateInfo {
    int width = 640;
    int height = 480;
    int backBufferFormat = D3DFMT_R5G6B5;
    bool waitVSync = true;
    bool fullScreen = false;
    int refreshRate = 0; // the rate the game wants; 0 = the display's own
};

struct DeviceCaps {
    int maxTextureWidth = 0;
    int maxTextureHeight = 0;
    bool pow2Required = false;
    bool nonPow2Conditional = false;
    bool squareOnly = false;
    bool textureStageTempRegister = true;
    bool hardwareBlendOp = true;
    int vertexShaderVersion = 0; // below 2.0: the engine runs without programmable shaders
    int pixelShaderVersion = 0;
    std::string driver;
    std::string description;
};

struct DeviceTexture; // opaque

// ---- Choice of device ----
// Picks the render device once the video system has started, before the main window
// is made: the one KORVEX_RENDERER names ("gl" or "null"), else the first of the table
// (OpenGL 3.3) whose surface the window system offers, else the null device. The null
// device accepts every call, keeps textures and their contents, draws nothing and reads
// back zeros.
void SelectRenderDevice();
const char* RenderDeviceName();
// The surface the chosen device needs of the main window.
WindowSurface RenderDeviceSurface();

// ---- Device ----
// Creates the context on the main window and the back buffer; false on failure.
bool DeviceCreate(const DeviceCreateInfo& info);
// Releases every object the device made, the context last.
void DeviceRelease();
bool DeviceExists();
// Simulates a lost device: every object dies with the context; present fails and
// DeviceIsLost reports true until the device is created again.
void DeviceLose();
bool DeviceIsLost();
const DeviceCaps& DeviceCapabilities();
bool DeviceFormatAvailable(int format, DeviceFormatUsage usage);
// Test switches: withdraw a format from every answer (0 puts all back), lower the
// largest texture size (0 restores the real one), and answer as a driver without
// block-compressed (DXT) textures would.
void DeviceWithdrawFormat(int format);
void DeviceLimitTextureSize(int size);
void DeviceHideBlockCompression(bool hidden);

// ---- Textures ----
DeviceTexture* DeviceCreateTexture(int width, int height, int levels, int format, bool renderTarget);
void DeviceReleaseTexture(DeviceTexture* texture);
// Whether a draw made before an upload may read the texels it replaces. Draws made
// before are sent to the driver ahead of an upload, unless none of them reads what it
// replaces: then they may wait and go with the next ones, and the driver need not
// finish them first (a software rasteriser renders everything drawn so far).
enum class ReplacedTexels { MayBeRead, Unread };
// The level's current contents; `rect` (or the whole level) is uploaded at unlock.
bool DeviceLockTexture(DeviceTexture* texture, int level, const DeviceRect* rect, unsigned char** bits, int* pitch);
void DeviceUnlockTexture(DeviceTexture* texture, int level, ReplacedTexels replaced = ReplacedTexels::MayBeRead);
// Fills a rectangle of a render-target texture with 0xAARRGGBB.
bool DeviceFillTexture(DeviceTexture* texture, const DeviceRect& rect, uint32_t argb);
int DeviceTextureFormat(const DeviceTexture* texture);
// What the driver itself holds for a level: its size, whether it is stored
// block-compressed, and its contents as the driver gives them back (blocks, or pixels in
// the texture's own layout). False for a level the texture lacks.
struct DeviceLevelInfo {
    int width = 0, height = 0;
    bool compressed = false;
    std::vector<unsigned char> contents;
};
bool DeviceQueryTextureLevel(const DeviceTexture* texture, int level, DeviceLevelInfo* info);

// ---- Drawing ----
void DeviceSetState(DeviceState state, int value);
void DeviceSetTexture(DeviceTexture* texture); // null: untextured
void DeviceDraw(DeviceVertexKind kind, DevicePrimitive primitive, const void* vertices, int vertexCount);
// Draw calls sent to the driver since the process started.
long long DeviceDrawCallCount();
// The render target: a render-target texture, or null for the back buffer. Also
// removes the clip rectangle.
void DeviceSetRenderTarget(DeviceTexture* target);
// Draws are clipped to `rect`; null: the whole target.
void DeviceSetClipRect(const DeviceRect* rect);
// Clears `rect` (null: the whole target) to 0xAARRGGBB, with Z 1.0.
void DeviceClear(const DeviceRect* rect, uint32_t argb, bool clearDepth);

// ---- Back buffer and present ----
int DeviceBackBufferFormat();
// Reads a rectangle of the back buffer, top row first, in its own layout (2 or 4
// bytes a pixel); false when it does not lie inside.
bool DeviceReadBackBuffer(const DeviceRect& rect, void* pixels, int pitch);
// Shows the back buffer in the window, scaled with its aspect kept; false when the
// device is lost. `source` (null: the whole buffer) picks the part shown.
bool DevicePresent(const DeviceRect* source);
// The two halves of a present, for a caller that paces between them: the back buffer
// copied into the window with all drawing finished (false when the device is lost),
// then the swap.
bool DeviceComposeFrame(const DeviceRect* source);
void DeviceShowFrame();
// True when a present waits for the display (vsync works); measured at creation.
bool DeviceSwapWaits();
// The display's refresh rate in Hz (0 when unknown).
int DeviceDisplayRefreshRate();
// Waits for the start of the next (emulated) vertical blank.
void DeviceWaitVerticalBlank();
