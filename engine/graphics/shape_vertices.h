// What the untextured shapes share: the checks every shape call makes, the colour a
// colour code draws in, and quads and triangles appended to the batch's plain quads.
// Coordinates are those of the vertices: a pixel's centre sits on whole numbers.
#pragma once

#include <cstdint>
#include <initializer_list>

struct ShapePoint {
    float x, y;
};

// The checks every shape call makes first: the engine started, a fill flag of kFilled
// or kOutline and a thickness of 1 or more. 0, or -1 with the error text set.
int CheckShapeCall(const char* call, int fillFlag, int thickness);
// 0 when every value is finite, else -1 with the error text naming the first that is not.
int CheckFiniteCoordinates(const char* call, std::initializer_list<float> values);
// The vertex colour of a colour code: its channels times the brightness, with the
// blend mode's alpha.
uint32_t ShadedColor(uint32_t colorCode);
// True when the box from (left, top) to (right, bottom) misses the draw area, so
// nothing of a shape inside it can be drawn.
bool MissesDrawArea(float left, float top, float right, float bottom);
// Appends one quad (after ApplyUntexturedState) (drawn as the triangles
// top-left, top-right, bottom-left and bottom-right, bottom-left, top-right), or
// one triangle.
void AppendShapeQuad(ShapePoint topLeft, ShapePoint topRight, ShapePoint bottomLeft, ShapePoint bottomRight,
                     uint32_t color);
void AppendShapeTriangle(ShapePoint a, ShapePoint b, ShapePoint c, uint32_t color);
// A one-pixel line from `from` to `to` (draw_line.cpp): one pixel in every column it
// crosses (every row, for a line taller than it is wide), `to` itself only with
// `lastIncluded`.
void AppendThinLine(ShapePoint from, ShapePoint to, bool lastIncluded, uint32_t color);
