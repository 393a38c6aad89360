// Circles and ovals as polygons. An oval of radii (rx, ry) is drawn as the polygon whose
// corners lie on the oval of radii (rx + 1/2, ry + 1/2), so that one of radius r about
// a pixel's centre is 2r + 1 pixels across, its pixels those whose centres lie within
// r + 1/2 of the centre. The corners are as many as keep every side within a tenth of a
// pixel of the true oval: the fewest that do, rounded up to a multiple of four (at least
// 8, at most 1024), so that the polygon is symmetric about both axes at any size. A
// filled one is a stack of trapezoids from its top to its bottom, an outline a ring of
// quads between it and the same polygon `thickness` smaller, each of them one quad of
// the batch.
#include "graphics/shape_vertices.h"

#include "core/last_error.h"
#include "graphics/draw_batch.h"
#include <korvex/graphics.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMostStray = 0.1; // pixels between a side and the true oval
constexpr int kFewestCorners = 8;
constexpr int kMostCorners = 1024;

int CornerCount(double radius)
{
    // A side of a regular polygon with n corners on a circle of radius R strays
    // R (1 - cos(pi / n)) from it.
    const double cosine = 1.0 - kMostStray / radius;
    if (cosine <= -1.0) return kFewestCorners;
    const double needed = std::ceil(std::numbers::pi / std::acos(cosine));
    if (needed >= kMostCorners) return kMostCorners;
    return std::max(kFewestCorners, (int(needed) + 3) / 4 * 4);
}

// `count` corners from the top (0) clockwise; those of the left half mirror the right
// half's exactly.
class OvalCorners {
public:
    OvalCorners(ShapePoint centre, double radiusX, double radiusY, int count)
        : centre_(centre), radiusX_(radiusX), radiusY_(radiusY), count_(count)
    {
    }
    int Count() const { return count_; }
    ShapePoint At(int index) const
    {
        index %= count_;
        const int mirrored = index <= count_ / 2 ? index : count_ - index;
        const double angle = 2 * std::numbers::pi * mirrored / count_;
        const float dx = float(radiusX_ * std::sin(angle)), dy = float(-radiusY_ * std::cos(angle));
        return {index == mirrored ? centre_.x + dx : centre_.x - dx, centre_.y + dy};
    }

private:
    ShapePoint centre_;
    double radiusX_, radiusY_;
    int count_;
};

void AppendFilledOval(const OvalCorners& corners, uint32_t color)
{
    const int half = corners.Count() / 2;
    ShapePoint right = corners.At(0), left = right;
    for (int index = 1; index <= half; ++index) {
        const ShapePoint nextRight = corners.At(index), nextLeft = corners.At(corners.Count() - index);
        AppendShapeQuad(left, right, nextLeft, nextRight, color);
        right = nextRight;
        left = nextLeft;
    }
}

void AppendOvalRing(const OvalCorners& outer, const OvalCorners& inner, uint32_t color)
{
    ShapePoint outerCorner = outer.At(0), innerCorner = inner.At(0);
    for (int index = 1; index <= outer.Count(); ++index) {
        const ShapePoint nextOuter = outer.At(index), nextInner = inner.At(index);
        AppendShapeQuad(outerCorner, nextOuter, innerCorner, nextInner, color);
        outerCorner = nextOuter;
        innerCorner = nextInner;
    }
}

int OvalDraw(const char* call, float cx, float cy, float rx, float ry, uint32_t colorCode, int fillFlag,
             int thickness)
{
    if (CheckShapeCall(call, fillFlag, thickness) != 0) return -1;
    if (CheckFiniteCoordinates(call, {cx, cy}) != 0) return -1;
    for (const float radius : {rx, ry})
        if (!std::isfinite(radius) || radius < 0)
            return SetLastErrorText("%s: radius %g is not a finite number of 0 or more", call, double(radius));
    if (CurrentDrawSettings().drawAreaEmpty) return 0;
    const double outerX = double(rx) + 0.5, outerY = double(ry) + 0.5;
    if (MissesDrawArea(float(cx - outerX), float(cy - outerY), float(cx + outerX), float(cy + outerY))) return 0;
    ApplyUntexturedState();
    const uint32_t color = ShadedColor(colorCode);
    const OvalCorners outer({cx, cy}, outerX, outerY, CornerCount(std::max(outerX, outerY)));
    const double innerX = outerX - thickness, innerY = outerY - thickness;
    if (fillFlag == kFilled || innerX <= 0 || innerY <= 0) AppendFilledOval(outer, color);
    else AppendOvalRing(outer, OvalCorners({cx, cy}, innerX, innerY, outer.Count()), color);
    return 0;
}

} // namespace

int DrawCircle(float cx, float cy, float radius, uint32_t colorCode, int fillFlag, int thickness)
{
    return OvalDraw("DrawCircle", cx, cy, radius, radius, colorCode, fillFlag, thickness);
}

int DrawOval(float cx, float cy, float rx, float ry, uint32_t colorCode, int fillFlag, int thickness)
{
    return OvalDraw("DrawOval", cx, cy, rx, ry, colorCode, fillFlag, thickness);
}
