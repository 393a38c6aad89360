// Pixels, boxes and triangles. A pixel and the bars of a box are quads whose edges lie
// half a pixel outside the pixels they cover, so no pixel centre sits on an edge; a
// triangle is one quad of the batch filled, or three one-pixel lines that each leave
// out their last pixel, so that every corner is drawn once.
#include "graphics/shape_vertices.h"

#include "graphics/draw_batch.h"
#include <korvex/graphics.h>

#include <algorithm>
#include <utility>

namespace {

// The pixels from (left, top) to (right, bottom), the second corner exclusive.
void AppendPixelBox(int left, int top, int right, int bottom, uint32_t color)
{
    const float x1 = float(left) - 0.5f, y1 = float(top) - 0.5f, x2 = float(right) - 0.5f, y2 = float(bottom) - 0.5f;
    AppendShapeQuad({x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}, color);
}

// A filled box cut to the draw area, so that the quad stays within reach of the device.
void AppendFilledBox(int x1, int y1, int x2, int y2, uint32_t color)
{
    const DrawSettings& settings = CurrentDrawSettings();
    x1 = std::max(x1, settings.areaLeft);
    y1 = std::max(y1, settings.areaTop);
    x2 = std::min(x2, settings.areaRight);
    y2 = std::min(y2, settings.areaBottom);
    if (x1 < x2 && y1 < y2) AppendPixelBox(x1, y1, x2, y2, color);
}

} // namespace

int DrawPixel(int x, int y, uint32_t colorCode)
{
    if (CheckShapeCall("DrawPixel", kFilled, 1) != 0) return -1;
    const DrawSettings& settings = CurrentDrawSettings();
    if (settings.drawAreaEmpty || x < settings.areaLeft || x >= settings.areaRight || y < settings.areaTop ||
        y >= settings.areaBottom)
        return 0;
    ApplyUntexturedState();
    AppendPixelBox(x, y, x + 1, y + 1, ShadedColor(colorCode));
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, uint32_t colorCode, int fillFlag, int thickness)
{
    if (CheckShapeCall("DrawBox", fillFlag, thickness) != 0) return -1;
    if (CurrentDrawSettings().drawAreaEmpty || x1 == x2 || y1 == y2) return 0;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (MissesDrawArea(float(x1), float(y1), float(x2) - 1, float(y2) - 1)) return 0;
    ApplyUntexturedState();
    const uint32_t color = ShadedColor(colorCode);
    const long long twice = 2LL * thickness;
    if (fillFlag == kFilled || twice >= (long long)x2 - x1 || twice >= (long long)y2 - y1) {
        AppendFilledBox(x1, y1, x2, y2, color);
        return 0;
    }
    AppendPixelBox(x1, y1, x2, y1 + thickness, color);
    AppendPixelBox(x1, y2 - thickness, x2, y2, color);
    AppendPixelBox(x1, y1 + thickness, x1 + thickness, y2 - thickness, color);
    AppendPixelBox(x2 - thickness, y1 + thickness, x2, y2 - thickness, color);
    return 0;
}

int DrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colorCode, int fillFlag)
{
    if (CheckShapeCall("DrawTriangle", fillFlag, 1) != 0) return -1;
    if (CheckFiniteCoordinates("DrawTriangle", {x1, y1, x2, y2, x3, y3}) != 0) return -1;
    if (CurrentDrawSettings().drawAreaEmpty) return 0;
    if (MissesDrawArea(std::min({x1, x2, x3}) - 1, std::min({y1, y2, y3}) - 1, std::max({x1, x2, x3}) + 1,
                       std::max({y1, y2, y3}) + 1))
        return 0;
    ApplyUntexturedState();
    const uint32_t color = ShadedColor(colorCode);
    const ShapePoint a{x1, y1}, b{x2, y2}, c{x3, y3};
    if (fillFlag == kFilled) {
        AppendShapeTriangle(a, b, c, color);
        return 0;
    }
    AppendThinLine(a, b, false, color);
    AppendThinLine(b, c, false, color);
    AppendThinLine(c, a, false, color);
    return 0;
}
