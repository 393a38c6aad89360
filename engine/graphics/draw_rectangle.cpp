// Rectangles in a screen colour code: filled ones clipped to the draw area, outlines
// as four one-pixel bars along the inside of the edges (the device clip cuts them).
#include "core/last_error.h"
#include "core/run_state.h"
#include "graphics/draw_batch.h"
#include <korvex/graphics.h>
#include "graphics/shape_vertices.h"

#include <algorithm>
#include <utility>

namespace {

// Corners sit exactly at the given coordinates, with no half-pixel shift, in the batch's order:
// top-left, top-right, bottom-left, bottom-right.
void AppendBar(float left, float top, float right, float bottom, uint32_t color)
{
    AppendShapeQuad({left, top}, {right, top}, {left, bottom}, {right, bottom}, color);
}

} // namespace

int DrawRectangle(int x1, int y1, int x2, int y2, uint32_t colorCode, int fillFlag)
{
    if (!CurrentRunState().initialised) return SetLastErrorText("DrawRectangle: the engine has not started");
    const DrawSettings& settings = CurrentDrawSettings();
    if (settings.drawAreaEmpty) return 0;
    // After the swaps (x1, y1) is the smaller corner, which the clamping and the bars below rely
    // on.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const uint32_t color = ShadedColor(colorCode);
    if (fillFlag) {
        // Clamped to the draw area: with areaLeft 0, x1 -5 and x2 10 become 0 and 10; a rectangle
        // wholly outside ends with x1 >= x2 and draws nothing.
        x1 = std::max(x1, settings.areaLeft);
        y1 = std::max(y1, settings.areaTop);
        x2 = std::min(x2, settings.areaRight);
        y2 = std::min(y2, settings.areaBottom);
        if (x1 >= x2 || y1 >= y2) return 0;
        ApplyUntexturedState();
        AppendBar(float(x1), float(y1), float(x2), float(y2), color);
        return 0;
    }
    if (x1 == x2 || y1 == y2) return 0;
    ApplyUntexturedState();
    const float left = float(x1), top = float(y1), right = float(x2), bottom = float(y2);
    // The top and bottom bars span the full width; the side bars stop one pixel short of each end,
    // so no corner is covered twice.
    AppendBar(left, top, right, top + 1, color);
    AppendBar(left, bottom - 1, right, bottom, color);
    AppendBar(left, top + 1, left + 1, bottom - 1, color);
    AppendBar(right - 1, top + 1, right, bottom - 1, color);
    return 0;
}
