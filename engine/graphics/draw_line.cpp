// Lines. A one-pixel line is a parallelogram one pixel high (one pixel wide, for a line
// taller than it is wide) running half a pixel past each end point: every column it
// crosses holds exactly one pixel centre of it, the one nearest the line, and both end
// points are drawn. A thicker line is a rectangle of its thickness around the line,
// also running half a pixel past each end point. Either is one quad of the batch.
#include "graphics/shape_vertices.h"

#include "graphics/draw_batch.h"
#include <korvex/graphics.h>

#include <algorithm>
#include <cmath>

namespace {

// The line's thickness as a rectangle: its long sides `thickness` apart, its ends half
// a pixel beyond the end points (half the thickness, for a line of no length, so that
// it is a square).
void AppendThickLine(ShapePoint from, ShapePoint to, int thickness, uint32_t color)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    const float half = float(thickness) / 2;
    const float ux = length > 0 ? dx / length : 1.0f, uy = length > 0 ? dy / length : 0.0f;
    const float past = length > 0 ? 0.5f : half;
    const ShapePoint start{from.x - ux * past, from.y - uy * past}, end{to.x + ux * past, to.y + uy * past};
    const float nx = -uy * half, ny = ux * half;
    AppendShapeQuad({start.x + nx, start.y + ny}, {end.x + nx, end.y + ny}, {start.x - nx, start.y - ny},
                    {end.x - nx, end.y - ny}, color);
}

} // namespace

void AppendThinLine(ShapePoint from, ShapePoint to, bool lastIncluded, uint32_t color)
{
    // Worked along the major axis: `along` is x for a line at least as wide as it is
    // tall, y otherwise, and `across` the other coordinate.
    const bool wide = std::fabs(to.x - from.x) >= std::fabs(to.y - from.y);
    const float fromAlong = wide ? from.x : from.y, fromAcross = wide ? from.y : from.x;
    const float toAlong = wide ? to.x : to.y, toAcross = wide ? to.y : to.x;
    const float step = toAlong >= fromAlong ? 0.5f : -0.5f;
    const float slope = toAlong != fromAlong ? (toAcross - fromAcross) / (toAlong - fromAlong) : 0.0f;
    const float startAlong = fromAlong - step, endAlong = lastIncluded ? toAlong + step : toAlong - step;
    if (startAlong == endAlong) return;
    const float startAcross = fromAcross - slope * step;
    const float endAcross = fromAcross + slope * (endAlong - fromAlong);
    const auto point = [wide](float along, float across) {
        return wide ? ShapePoint{along, across} : ShapePoint{across, along};
    };
    AppendShapeQuad(point(startAlong, startAcross - 0.5f), point(endAlong, endAcross - 0.5f),
                    point(startAlong, startAcross + 0.5f), point(endAlong, endAcross + 0.5f), color);
}

int DrawLine(float x1, float y1, float x2, float y2, uint32_t colorCode, int thickness)
{
    if (CheckShapeCall("DrawLine", kFilled, thickness) != 0) return -1;
    if (CheckFiniteCoordinates("DrawLine", {x1, y1, x2, y2}) != 0) return -1;
    if (CurrentDrawSettings().drawAreaEmpty) return 0;
    const float reach = float(thickness) / 2 + 0.5f;
    if (MissesDrawArea(std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
                       std::max(y1, y2) + reach))
        return 0;
    ApplyUntexturedState();
    const uint32_t color = ShadedColor(colorCode);
    if (thickness == 1) AppendThinLine({x1, y1}, {x2, y2}, true, color);
    else AppendThickLine({x1, y1}, {x2, y2}, thickness, color);
    return 0;
}
