// Picture drawing: each call turns a picture's tiles into textured quads in screen
// coordinates (pixel centres on whole numbers, so corners sit half a pixel before
// them) and appends them to the batch; axis-aligned quads are clipped to the draw area.
#include "core/last_error.h"
#include "core/run_state.h"
#include "core/main_window.h"
#include "graphics/draw_batch.h"
#include <korvex/graphics.h>
#include "graphics/pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kWholeTolerance = 0.00001;

struct Corner {
    float x, y, u, v;
};

// Drawn as two triangles: top-left, top-right, bottom-left; bottom-right, bottom-left, top-right.
void AppendQuad(const Corner& topLeft, const Corner& topRight, const Corner& bottomLeft, const Corner& bottomRight)
{
    const DrawSettings& settings = CurrentDrawSettings();
    DeviceTexturedVertex* out = ReserveTexturedQuad();
    for (const Corner* corner : {&topLeft, &topRight, &bottomLeft, &bottomRight})
        *out++ = {corner->x, corner->y, settings.depth2D, 1.0f, settings.vertexColor, corner->u, corner->v};
}

// The common entry of every picture draw: the record, or null with the result to return.
PictureRecord* BeginPictureDraw(const char* call, int handle, int* result)
{
    *result = -1;
    if (!CurrentRunState().initialised) {
        SetLastErrorText("%s: the engine has not started", call);
        return nullptr;
    }
    // An empty draw area draws nothing, so the handle is not even looked at.
    *result = 0;
    if (CurrentDrawSettings().drawAreaEmpty) return nullptr;
    PictureRecord* record = LookupPicture(handle);
    if (record == nullptr) {
        *result = SetLastErrorText("%s: invalid picture handle %d", call, handle);
        return nullptr;
    }
    if (!CurrentWindowState().windowActive) WaitWhileInactive();
    return record;
}

DeviceTexture* TileTexture(const PictureRecord* record, const TileDrawEntry& entry)
{
    return record->textureSet->tiles[size_t(entry.tile)].texture;
}

// Clips one span [low, high) with its texture span to [areaLow, areaHigh); false when
// nothing is left. A mirrored span has its texture coordinates reversed.
bool ClipSpan(float* low, float* high, float* texLow, float* texHigh, float areaLow, float areaHigh)
{
    if (*high <= areaLow || *low >= areaHigh) return false;
    const float length = *high - *low;
    const float texLength = *texHigh - *texLow;
    if (*low < areaLow) {
        *texLow += texLength * (areaLow - *low) / length;
        *low = areaLow;
    }
    if (*high > areaHigh) {
        *texHigh -= texLength * (*high - areaHigh) / length;
        *high = areaHigh;
    }
    return *high > *low;
}

// The picture mapped onto the rectangle from (x1, y1) to (x2, y2) (corner positions;
// x2 < x1 mirrors), each tile clipped to the draw area.
void DrawAxisAligned(const PictureRecord* record, float x1, float y1, float x2, float y2, bool transFlag, bool plainDraw)
{
    const DrawSettings& settings = CurrentDrawSettings();
    const float scaleX = (x2 - x1) / float(record->width);
    const float scaleY = (y2 - y1) / float(record->height);
    const float lowX = std::min(x1, x2), highX = std::max(x1, x2), lowY = std::min(y1, y2), highY = std::max(y1, y2);
    if (highX <= settings.areaLeftF || lowX >= settings.areaRightF || highY <= settings.areaTopF ||
        lowY >= settings.areaBottomF)
        return;
    ApplyPictureState(record->textureSet->request.hasAlpha, transFlag, plainDraw);
    for (const TileDrawEntry& entry : record->tileDraw) {
        float left = x1 + entry.left * scaleX, right = x1 + entry.right * scaleX;
        float top = y1 + entry.top * scaleY, bottom = y1 + entry.bottom * scaleY;
        float uLeft = entry.uLeft, uRight = entry.uRight, vTop = entry.vTop, vBottom = entry.vBottom;
        if (left > right) std::swap(left, right), std::swap(uLeft, uRight);
        if (top > bottom) std::swap(top, bottom), std::swap(vTop, vBottom);
        if (!ClipSpan(&left, &right, &uLeft, &uRight, settings.areaLeftF, settings.areaRightF)) continue;
        if (!ClipSpan(&top, &bottom, &vTop, &vBottom, settings.areaTopF, settings.areaBottomF)) continue;
        SetCachedTexture(TileTexture(record, entry));
        AppendQuad({left, top, uLeft, vTop}, {right, top, uRight, vTop}, {left, bottom, uLeft, vBottom},
                   {right, bottom, uRight, vBottom});
    }
}

// A part of a picture, in its pixels; right and bottom exclusive.
struct PicturePart {
    float left, top, right, bottom;
};

PicturePart WholePicture(const PictureRecord* record) { return {0, 0, float(record->width), float(record->height)}; }

// Each tile's corner (px, py) inside `part` placed by `place`; the draw area clips
// through the device.
template <typename Place>
void DrawPlaced(const PictureRecord* record, bool transFlag, const PicturePart& part, Place place)
{
    ApplyPictureState(record->textureSet->request.hasAlpha, transFlag, false);
    for (const TileDrawEntry& entry : record->tileDraw) {
        float xs[2] = {entry.left, entry.right}, ys[2] = {entry.top, entry.bottom};
        float us[2] = {entry.uLeft, entry.uRight}, vs[2] = {entry.vTop, entry.vBottom};
        if (!ClipSpan(&xs[0], &xs[1], &us[0], &us[1], part.left, part.right)) continue;
        if (!ClipSpan(&ys[0], &ys[1], &vs[0], &vs[1], part.top, part.bottom)) continue;
        SetCachedTexture(TileTexture(record, entry));
        Corner corners[4];
        for (int i = 0; i < 4; ++i) {
            float x = 0, y = 0;
            place(xs[i & 1], ys[i >> 1], &x, &y);
            corners[i] = {x, y, us[i & 1], vs[i >> 1]};
        }
        AppendQuad(corners[0], corners[1], corners[2], corners[3]);
    }
}

// The quad's corners: top-left, top-right, bottom-right, bottom-left.
struct QuadCorners {
    float x1, y1, x2, y2, x3, y3, x4, y4;
};

// The part of the picture mapped onto the quad, each point by its share of the part's
// height down the left and right sides, then by its share of the width between them.
void DrawPartOnQuad(const PictureRecord* record, const PicturePart& part, const QuadCorners& q, int transFlag)
{
    const float w = part.right - part.left, h = part.bottom - part.top;
    DrawPlaced(record, transFlag != 0, part, [&](float px, float py, float* outX, float* outY) {
        const float t = (py - part.top) / h, r = (px - part.left) / w;
        const float leftX = q.x1 + (q.x4 - q.x1) * t, leftY = q.y1 + (q.y4 - q.y1) * t;
        const float rightX = q.x2 + (q.x3 - q.x2) * t, rightY = q.y2 + (q.y3 - q.y2) * t;
        *outX = leftX + (rightX - leftX) * r;
        *outY = leftY + (rightY - leftY) * r;
    });
}

int StretchedDraw(const char* call, float x1, float y1, float x2, float y2, int handle, int transFlag)
{
    int result = 0;
    const PictureRecord* record = BeginPictureDraw(call, handle, &result);
    if (record == nullptr) return result;
    if (x1 == x2 || y1 == y2) return SetLastErrorText("%s: the rectangle has no width or no height", call);
    DrawAxisAligned(record, x1 - 0.5f, y1 - 0.5f, x2 - 0.5f, y2 - 0.5f, transFlag != 0, false);
    return 0;
}

bool NearWhole(double value) { return std::fabs(value - std::round(value)) <= kWholeTolerance; }

} // namespace

int DrawPicture(int x, int y, int handle, int transFlag)
{
    int result = 0;
    const PictureRecord* record = BeginPictureDraw("DrawPicture", handle, &result);
    if (record == nullptr) return result;
    const float left = float(x) - 0.5f, top = float(y) - 0.5f;
    DrawAxisAligned(record, left, top, left + float(record->width), top + float(record->height), transFlag != 0, true);
    return 0;
}

int DrawPictureStretched(int x1, int y1, int x2, int y2, int handle, int transFlag)
{
    return StretchedDraw("DrawPictureStretched", float(x1), float(y1), float(x2), float(y2), handle, transFlag);
}

int DrawPictureStretchedF(float x1, float y1, float x2, float y2, int handle, int transFlag)
{
    return StretchedDraw("DrawPictureStretchedF", x1, y1, x2, y2, handle, transFlag);
}

int DrawPictureRegion(int x, int y, int srcX, int srcY, int width, int height, int handle, int transFlag, int turnFlag)
{
    const DrawSettings saved = NarrowDrawArea(x, y, width, height);
    int result = 0;
    if (!turnFlag) {
        result = DrawPicture(x - srcX, y - srcY, handle, transFlag);
    } else {
        int pictureWidth = 0, pictureHeight = 0;
        if (GetPictureSize(handle, &pictureWidth, &pictureHeight) != 0 || handle < 0) {
            result = SetLastErrorText("DrawPictureRegion: invalid picture handle %d", handle);
        } else {
            const int x0 = x + srcX + width - pictureWidth;
            result = DrawPictureStretched(x0 + pictureWidth, y - srcY, x0, y - srcY + pictureHeight, handle, transFlag);
        }
    }
    RestoreDrawArea(saved);
    return result;
}

int DrawPictureRotated(int x, int y, int cx, int cy, double scale, double angle, int handle, int transFlag,
                       int turnFlag)
{
    int result = 0;
    const PictureRecord* record = BeginPictureDraw("DrawPictureRotated", handle, &result);
    if (record == nullptr) return result;
    const double w = record->width, h = record->height;
    if (angle == 0.0) {
        if (scale == 1.0) {
            if (!turnFlag) return DrawPicture(x - cx, y - cy, handle, transFlag);
            return DrawPictureStretched(x - cx + record->width, y - cy, x - cx, y - cy + record->height, handle, transFlag);
        }
        const float left = float(x - cx * scale), top = float(y - cy * scale);
        const float right = left + float(w * scale), bottom = top + float(h * scale);
        return turnFlag ? StretchedDraw("DrawPictureRotated", right, top, left, bottom, handle, transFlag)
                        : StretchedDraw("DrawPictureRotated", left, top, right, bottom, handle, transFlag);
    }
    // A whole number of quarter turns at full size turns exactly: no rounding in the
    // sine and cosine, and the picture turned about the corner (x - 0.5, y - 0.5), where
    // the point (cx, cy) sits when the picture is drawn unturned, so that every edge
    // lands between pixels whatever the picture's size.
    const double quarterTurns = angle / (std::numbers::pi / 2);
    const bool exactTurn = scale == 1.0 && NearWhole(quarterTurns);
    const double c = exactTurn ? std::round(std::cos(angle)) : std::cos(angle);
    const double s = exactTurn ? std::round(std::sin(angle)) : std::sin(angle);
    const double dx = scale * (w / 2 - cx), dy = scale * (h / 2 - cy);
    double centreX = x + dx * c - dy * s, centreY = y + dx * s + dy * c;
    double halfW = w / 2, halfH = h / 2;
    if (exactTurn) {
        centreX -= 0.5;
        centreY -= 0.5;
    } else if (NearWhole(centreX) && NearWhole(centreY)) {
        const bool oddW = record->width % 2 != 0, oddH = record->height % 2 != 0;
        if (scale != 1.0 || (!oddW && !oddH)) {
            centreX -= 0.5;
            centreY -= 0.5;
        } else if (oddW != oddH) {
            if (!oddW) halfW -= 0.5;
            if (!oddH) halfH -= 0.5;
        }
    }
    const double sx = turnFlag ? -scale : scale;
    DrawPlaced(record, transFlag != 0, WholePicture(record), [&](float px, float py, float* outX, float* outY) {
        const double ox = (px - halfW) * sx, oy = (py - halfH) * scale;
        *outX = float(centreX + ox * c - oy * s);
        *outY = float(centreY + ox * s + oy * c);
    });
    return 0;
}

int DrawPictureQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int handle,
                    int transFlag)
{
    int result = 0;
    const PictureRecord* record = BeginPictureDraw("DrawPictureQuad", handle, &result);
    if (record == nullptr) return result;
    DrawPartOnQuad(record, WholePicture(record), {x1, y1, x2, y2, x3, y3, x4, y4}, transFlag);
    return 0;
}

int DrawPictureRegionQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int srcX,
                          int srcY, int width, int height, int handle, int transFlag)
{
    if (!CurrentRunState().initialised) return SetLastErrorText("DrawPictureRegionQuad: the engine has not started");
    const PictureRecord* known = LookupPicture(handle);
    if (known == nullptr) return SetLastErrorText("DrawPictureRegionQuad: invalid picture handle %d", handle);
    if (width < 1 || height < 1 || srcX < 0 || srcY < 0 || srcX > known->width - width || srcY > known->height - height)
        return SetLastErrorText("DrawPictureRegionQuad: part %d, %d of %d x %d does not lie inside the %d x %d picture",
                                srcX, srcY, width, height, known->width, known->height);
    int result = 0;
    const PictureRecord* record = BeginPictureDraw("DrawPictureRegionQuad", handle, &result);
    if (record == nullptr) return result;
    const PicturePart part{float(srcX), float(srcY), float(srcX + width), float(srcY + height)};
    DrawPartOnQuad(record, part, {x1, y1, x2, y2, x3, y3, x4, y4}, transFlag);
    return 0;
}
