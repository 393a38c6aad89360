// The draw settings and the render state they imply: the draw area that clips every
// draw, the blend table, brightness through the vertex colour, and the filter.
#include "graphics/draw_batch.h"

#include "core/last_error.h"
#include "graphics/device_setup.h"
#include <korvex/graphics.h>

#include <algorithm>
#include <utility>

namespace {

// The one set of draw settings that every function here reads and changes; CurrentDrawSettings
// hands out a reference to it, so later changes show through that reference.
DrawSettings settings;

// One row per blend mode: the device blend factors for destination and source, and the operation
// joining them.
struct BlendEntry {
    int destination; // -1: blending off
    int source;
    int operation;
};

// Indexed by blend mode.
constexpr BlendEntry kBlendTable[] = {
    {-1, -1, kBlendOpAdd},
    {kBlendInvSrcAlpha, kBlendSrcAlpha, kBlendOpAdd},
    {kBlendOne, kBlendSrcAlpha, kBlendOpAdd},
    {kBlendZero, kBlendInvDestColor, kBlendOpAdd},
    {kBlendSrcColor, kBlendZero, kBlendOpAdd},
    {kBlendOne, kBlendSrcAlpha, kBlendOpAdd},
    {-1, -1, kBlendOpAdd},
    {-1, -1, kBlendOpAdd},
    {kBlendOne, kBlendZero, kBlendOpAdd},
    {kBlendZero, kBlendInvDestColor, kBlendOpAdd},
    {kBlendInvSrcAlpha, kBlendSrcAlpha, kBlendOpAdd},
    {kBlendSrcColor, kBlendZero, kBlendOpAdd},
    {kBlendInvSrcAlpha, kBlendSrcAlpha, kBlendOpAdd},
    {kBlendOne, kBlendSrcAlpha, kBlendOpAdd},
    {kBlendZero, kBlendOne, kBlendOpAdd},
    {kBlendOne, kBlendSrcAlpha, kBlendOpRevSubtract},
};
// ChooseBlendMode accepts only modes 0 to kBlendModeCount - 1, so settings.blendMode can index
// kBlendTable without a check.
constexpr int kBlendModeCount = int(std::size(kBlendTable));

// Packs the brightness into the red, green and blue bytes of the vertex colour and the alpha into
// the top byte. For example, mode 1 with parameter 128 and brightness (255, 128, 0) gives
// 0x80FF8000, while mode 0 forces the alpha to 255 whatever the parameter.
void UpdateVertexColor()
{
    const uint32_t alpha = settings.blendMode != 0 ? uint32_t(settings.blendParam) : 255u;
    settings.vertexColor = alpha << 24 | uint32_t(settings.brightRed) << 16 | uint32_t(settings.brightGreen) << 8 |
                           uint32_t(settings.brightBlue);
}

void SetBlending(bool enabled, int source, int destination, int operation)
{
    SetCachedState(DeviceState::AlphaBlendEnable, enabled ? 1 : 0);
    // When blending is off, only the enable flag is written, and the factors and operation keep
    // their last values.
    if (!enabled) return;
    SetCachedState(DeviceState::SrcBlend, source);
    SetCachedState(DeviceState::DestBlend, destination);
    SetCachedState(DeviceState::BlendOp, operation);
}

// A row whose destination is -1 turns blending off; any other row sets its factors and operation.
void SetModeBlending()
{
    BlendEntry entry = kBlendTable[settings.blendMode];
    // On a device that reports hardwareBlendOp, the subtract mode uses this reverse-subtract row
    // instead of its table row.
    if (settings.blendMode == kBlendModeSubtract && CurrentDevice().hardwareBlendOp)
        entry = {kBlendOne, kBlendSrcAlpha, kBlendOpRevSubtract};
    SetBlending(entry.destination >= 0, entry.source, entry.destination, entry.operation);
}

// The colour operation is set once per draw, so that draws of one kind in a row leave
// every state as it was and join one batch.
void SetCommonState(int colorOp)
{
    // Every draw turns depth testing off and takes the current filter mode, so a SetFilterMode
    // call takes effect from the next draw on.
    SetCachedState(DeviceState::ZEnable, 0);
    SetCachedState(DeviceState::Filter, settings.filterMode);
    SetCachedState(DeviceState::ColorOp, colorOp);
}

// Full brightness uses the texture's colour alone, and any channel below 255 multiplies the
// texture by the vertex colour; (255, 254, 255) already gives modulate.
int PictureColorOp()
{
    const bool white = settings.brightRed == 255 && settings.brightGreen == 255 && settings.brightBlue == 255;
    return white ? kColorOpTexture : kColorOpModulate;
}

} // namespace

const DrawSettings& CurrentDrawSettings() { return settings; }

// Intersects the given rectangle with the current draw area and returns all settings as they were,
// for RestoreDrawArea. With an area of 0,0 to 640,480, NarrowDrawArea(600, -10, 100, 50) gives
// 600,0 to 640,40. Right and bottom are clamped to at least the new left and top. The device clip
// rectangle is not touched here.
DrawSettings NarrowDrawArea(int x, int y, int width, int height)
{
    const DrawSettings saved = settings;
    settings.areaLeft = std::clamp(x, saved.areaLeft, saved.areaRight);
    settings.areaTop = std::clamp(y, saved.areaTop, saved.areaBottom);
    settings.areaRight = std::clamp(x + width, settings.areaLeft, saved.areaRight);
    settings.areaBottom = std::clamp(y + height, settings.areaTop, saved.areaBottom);
    settings.areaLeftF = float(settings.areaLeft);
    settings.areaTopF = float(settings.areaTop);
    settings.areaRightF = float(settings.areaRight);
    settings.areaBottomF = float(settings.areaBottom);
    // Once the area is empty it stays empty through further narrowing, even if a new rectangle has
    // size.
    settings.drawAreaEmpty = saved.drawAreaEmpty || settings.areaLeft == settings.areaRight ||
                             settings.areaTop == settings.areaBottom;
    return saved;
}

// Puts back only the area fields, so a blend mode, brightness or filter changed since the
// narrowing is kept.
void RestoreDrawArea(const DrawSettings& saved)
{
    settings.areaLeft = saved.areaLeft;
    settings.areaTop = saved.areaTop;
    settings.areaRight = saved.areaRight;
    settings.areaBottom = saved.areaBottom;
    settings.areaLeftF = saved.areaLeftF;
    settings.areaTopF = saved.areaTopF;
    settings.areaRightF = saved.areaRightF;
    settings.areaBottomF = saved.areaBottomF;
    settings.drawAreaEmpty = saved.drawAreaEmpty;
}

// Resets every setting to its default and then clips to the whole current target. The vertex
// colour is recomputed last so that it matches the default blend and brightness.
void ResetDrawSettings()
{
    settings = DrawSettings{};
    int width = 0, height = 0;
    CurrentDrawTargetSize(&width, &height);
    SetClipArea(0, 0, width, height);
    UpdateVertexColor();
}

void RestoreClipArea()
{
    // With an empty area, the device clip rectangle keeps whatever it held before.
    if (settings.drawAreaEmpty) return;
    const DeviceRect area{settings.areaLeft, settings.areaTop, settings.areaRight, settings.areaBottom};
    DeviceSetClipRect(&area);
}

// Sets the draw area from two corners given in any order, clamped to the current target. On a 640
// x 480 target, SetClipArea(700, -5, 100, 300) swaps x to 100 and 700 and gives 100,0 to 640,300.
// It always returns 0.
int SetClipArea(int x1, int y1, int x2, int y2)
{
    // Queued draws go out first, so they are clipped by the area they were made under.
    FlushDrawBatch();
    int width = 0, height = 0;
    CurrentDrawTargetSize(&width, &height);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    settings.areaLeft = std::clamp(x1, 0, width);
    settings.areaRight = std::clamp(x2, 0, width);
    settings.areaTop = std::clamp(y1, 0, height);
    settings.areaBottom = std::clamp(y2, 0, height);
    settings.areaLeftF = float(settings.areaLeft);
    settings.areaRightF = float(settings.areaRight);
    settings.areaTopF = float(settings.areaTop);
    settings.areaBottomF = float(settings.areaBottom);
    settings.drawAreaEmpty = settings.areaLeft == settings.areaRight || settings.areaTop == settings.areaBottom;
    if (!settings.drawAreaEmpty) RestoreClipArea();
    return 0;
}

// Stores the mode and its parameter, clamped into 0..255 (300 becomes 255), then recomputes the
// vertex colour whose alpha the parameter supplies. An out-of-range mode leaves the settings
// unchanged and returns what SetLastErrorText returns.
int ChooseBlendMode(int mode, int param)
{
    if (mode < 0 || mode >= kBlendModeCount)
        return SetLastErrorText("ChooseBlendMode: mode %d is not 0..%d", mode, kBlendModeCount - 1);
    settings.blendMode = mode;
    settings.blendParam = std::clamp(param, 0, 255);
    UpdateVertexColor();
    return 0;
}

int SetBrightness(int red, int green, int blue)
{
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    // An unchanged brightness returns at once and leaves the vertex colour alone.
    if (red == settings.brightRed && green == settings.brightGreen && blue == settings.brightBlue) return 0;
    settings.brightRed = red;
    settings.brightGreen = green;
    settings.brightBlue = blue;
    UpdateVertexColor();
    return 0;
}

// Takes 0xRRGGBB and ignores the top byte, so 0x80FF4020 sets 255, 64, 32.
int SetBrightnessColor(uint32_t rgb) { return SetBrightness(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF); }

// The mode is only stored here; it reaches the device through SetCommonState at the next draw.
int SetFilterMode(int mode)
{
    if (mode < 0 || mode > 2) return SetLastErrorText("SetFilterMode: mode %d is not 0..2", mode);
    settings.filterMode = mode;
    return 0;
}

// Without transFlag, the blend mode decides the blending and only the vertex alpha counts. With
// transFlag and the none or keep-target mode, the picture's own transparency is used: alpha
// blending if it has an alpha channel, or filter mode 1 on a draw that is not plain; otherwise no
// blending and an alpha test. With transFlag and any other mode, that mode's blending applies.
void ApplyPictureState(bool hasAlpha, bool transFlag, bool plainDraw)
{
    SetCommonState(PictureColorOp());
    const bool modeZero = settings.blendMode == kBlendModeNone || settings.blendMode == kBlendModeKeepTarget;
    bool alphaTest = false;
    if (!transFlag) {
        SetModeBlending();
    } else if (modeZero) {
        const bool blendKeyed = settings.filterMode == 1 && !plainDraw;
        if (hasAlpha || blendKeyed) SetBlending(true, kBlendSrcAlpha, kBlendInvSrcAlpha, kBlendOpAdd);
        else SetBlending(false, 0, 0, 0);
        alphaTest = !hasAlpha && !blendKeyed;
    } else {
        SetModeBlending();
    }
    SetCachedState(DeviceState::AlphaTestEnable, alphaTest ? 1 : 0);
    if (alphaTest) {
        // The alpha test keeps only texels whose alpha is above 16.
        SetCachedState(DeviceState::AlphaRef, 16);
        SetCachedState(DeviceState::AlphaFunc, kCmpGreater);
    }
    // With transFlag, the texture alpha is used alone at blend parameter 255 and multiplied by the
    // vertex alpha below that.
    const int alphaOp = !transFlag ? kAlphaOpDiffuse : (settings.blendParam < 255 ? kAlphaOpModulate : kAlphaOpTexture);
    SetCachedState(DeviceState::AlphaOp, alphaOp);
}

// No texture is bound, colour and alpha come from the vertex colour, the mode's blending applies
// and the alpha test is off.
void ApplyUntexturedState()
{
    SetCachedTexture(nullptr);
    SetCommonState(kColorOpDiffuse);
    SetCachedState(DeviceState::AlphaOp, kAlphaOpDiffuse);
    SetModeBlending();
    SetCachedState(DeviceState::AlphaTestEnable, 0);
}
