// What the untextured shapes share: argument checks with their error texts, the
// shaded colour, and plain quads appended to the batch (a triangle is a quad whose
// second triangle has no area).
#include "graphics/shape_vertices.h"

#include "core/last_error.h"
#include "core/run_state.h"
#include "graphics/draw_batch.h"
#include "graphics/pixel_format.h"
#include <korvex/graphics.h>

#include <cmath>

int CheckShapeCall(const char* call, int fillFlag, int thickness)
{
    if (!CurrentRunState().initialised) return SetLastErrorText("%s: the engine has not started", call);
    if (fillFlag != kFilled && fillFlag != kOutline)
        return SetLastErrorText("%s: fill flag %d is neither kFilled (1) nor kOutline (0)", call, fillFlag);
    if (thickness < 1) return SetLastErrorText("%s: thickness %d is less than 1", call, thickness);
    return 0;
}

int CheckFiniteCoordinates(const char* call, std::initializer_list<float> values)
{
    for (const float value : values)
        if (!std::isfinite(value)) return SetLastErrorText("%s: coordinate %g is not a finite number", call, double(value));
    return 0;
}

uint32_t ShadedColor(uint32_t colorCode)
{
    int red = 0, green = 0, blue = 0;
    SplitColorCode(colorCode, &red, &green, &blue);
    const uint32_t vertex = CurrentDrawSettings().vertexColor;
    return (vertex & 0xFF000000u) | uint32_t(((vertex >> 16) & 0xFF) * uint32_t(red) / 255) << 16 |
           uint32_t(((vertex >> 8) & 0xFF) * uint32_t(green) / 255) << 8 |
           uint32_t((vertex & 0xFF) * uint32_t(blue) / 255);
}

bool MissesDrawArea(float left, float top, float right, float bottom)
{
    // A pixel's centre lies half a pixel inside its edges, so the area's pixel centres
    // run from its left edge to half a pixel before its right one.
    const DrawSettings& settings = CurrentDrawSettings();
    return right < settings.areaLeftF - 0.5f || left > settings.areaRightF - 0.5f ||
           bottom < settings.areaTopF - 0.5f || top > settings.areaBottomF - 0.5f;
}

void AppendShapeQuad(ShapePoint topLeft, ShapePoint topRight, ShapePoint bottomLeft, ShapePoint bottomRight,
                     uint32_t color)
{
    const float depth = CurrentDrawSettings().depth2D;
    DevicePlainVertex* out = ReservePlainQuad();
    for (const ShapePoint& corner : {topLeft, topRight, bottomLeft, bottomRight})
        *out++ = {corner.x, corner.y, depth, 1.0f, color};
}

void AppendShapeTriangle(ShapePoint a, ShapePoint b, ShapePoint c, uint32_t color)
{
    AppendShapeQuad(a, b, c, b, color);
}
