// The vertex batch, the cache of device states in front of it, and the draw settings
// (draw area, blend mode, brightness, filter) that every draw call reads.
#pragma once

#include "platform/platform_render_device.h"

#include <cstdint>

struct DrawSettings {
    int areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0; // right and bottom exclusive
    float areaLeftF = 0, areaTopF = 0, areaRightF = 0, areaBottomF = 0;
    bool drawAreaEmpty = false;
    int blendMode = 0;
    int blendParam = 255;
    int brightRed = 255, brightGreen = 255, brightBlue = 255;
    uint32_t vertexColor = 0xFFFFFFFFu;
    int filterMode = 0;
    float depth2D = 0.2f;
};

const DrawSettings& CurrentDrawSettings();
// Narrows the draw area to its part inside the rectangle, without touching the device's
// clip; returns the settings before, for RestoreDrawArea.
DrawSettings NarrowDrawArea(int x, int y, int width, int height);
// Puts back the draw area NarrowDrawArea replaced.
void RestoreDrawArea(const DrawSettings& saved);
void ResetDrawSettings();
// Sets the device clip to the stored draw area again (after a rebuild).
void RestoreClipArea();

void CreateDrawBatch();
void ReleaseDrawBatch();
// Sends the pending vertices; -1 when there is no device.
int FlushDrawBatch();
// Drops the pending vertices unsent.
void DiscardDrawBatch();
// Every cached state is sent again at its next use.
void ForceRenderStateCache();

// Cached state setters: a change flushes the batch first.
void SetCachedState(DeviceState state, int value);
void SetCachedTexture(DeviceTexture* texture);
// Room for one more quad of the kind (flushing when the kind changes or the batch
// would overflow); write its four corners there: top-left, top-right, bottom-left,
// bottom-right.
DeviceTexturedVertex* ReserveTexturedQuad();
DevicePlainVertex* ReservePlainQuad();

// The render state of a picture draw: alpha blending or the alpha test as the
// picture's transparency and the blend mode require.
void ApplyPictureState(bool hasAlpha, bool transFlag, bool plainDraw);
void ApplyUntexturedState();

// The current draw target: -2 back screen, -4 front screen, or a drawable picture.
int CurrentDrawTarget();
void CurrentDrawTargetSize(int* width, int* height);
