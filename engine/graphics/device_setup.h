// The render device's life: open, close, the rebuild after a lost device, the format
// table and what was learnt about the adapter.
#pragma once

#include <cstdint>

// Indices into the format table.
enum FormatIndex : int {
    kFormatColor16,
    kFormatColor32,
    kFormatAlpha16,
    kFormatAlpha32,
    kFormatAlphaTest16,
    kFormatAlphaTest32,
    kFormatDxt1,
    kFormatDxt2,
    kFormatDxt3,
    kFormatDxt4,
    kFormatDxt5,
    kFormatDrawTarget16,
    kFormatDrawTarget32,
    kFormatDrawTargetAlpha32,
    kFormatFloat16,
    kFormatFloat32,
    kFormatCount,
};

struct DeviceInfo {
    bool hardwareActive = false;
    int backBufferFormat = 0;
    int depthFormat = 0;
    int formats[kFormatCount] = {};
    int maxTextureSize = 0;
    bool pow2Required = false;
    bool nonPow2Conditional = false;
    bool squareOnly = false;
    bool hardwareBlendOp = true;
    int64_t refreshPeriodMicros = -1;
    int64_t lastVBlankMicros = 0;
};

const DeviceInfo& CurrentDevice();
bool GraphicsOpen();

int OpenGraphics();
void CloseGraphics();
void RebuildAfterDeviceLoss();
// Releases the device and every picture texture (the records stay) as a lost device
// does; RebuildAfterDeviceLoss brings them back.
void ReleaseLostDevice();
bool GraphicsDeviceLost();

// What lives on the render device beside the pictures (the fonts' glyph caches): told
// once the graphics are open, before they close, and after a lost device was rebuilt.
struct DeviceCompanionHooks {
    void (*opened)() = nullptr;
    void (*closing)() = nullptr;
    void (*rebuilt)() = nullptr;
};
void RegisterDeviceCompanion(const DeviceCompanionHooks& hooks);

using GraphicsRestoreRoutine = void (*)();
// None installs the default, RestoreAllPictures.
void SetGraphicsRestoreRoutine(GraphicsRestoreRoutine routine);

// Fills the format table from the device's answers; -1 when a required entry is missing.
int ProbeFormats(DeviceInfo* info);
// The refresh measurement (it sets refreshPeriodMicros and lastVBlankMicros). Device
// creation runs it on a thread of its own, since it only waits on the vertical blank
// and reads the clock; WaitForVerticalBlankTimed and the device's release wait for it.
void MeasureRefreshPeriod();
void WaitForVerticalBlankTimed();
