// Where the present puts a picture in a window of another size, and how a window's
// pixels map onto the picture's and back: the arithmetic of the letterbox, shared by
// every window backend.
#include "platform/platform_window.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// a / b rounded down, and rounded up, for b > 0.
int64_t FloorDivide(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDivide(int64_t a, int64_t b) { return -FloorDivide(-a, b); }

int ClampToInt(int64_t value)
{
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

PresentPlacement PlacePicture(int width, int height, int windowWidth, int windowHeight, PresentScaling scaling)
{
    PresentPlacement place{};
    const int wholeMultiple = std::min(windowWidth / width, windowHeight / height);
    if (scaling == PresentScaling::WholeMultiples && wholeMultiple >= 1) {
        place.width = width * wholeMultiple;
        place.height = height * wholeMultiple;
    } else if (int64_t(windowWidth) * height <= int64_t(windowHeight) * width) {
        place.width = windowWidth;
        place.height = int(int64_t(windowWidth) * height / width);
    } else {
        place.height = windowHeight;
        place.width = int(int64_t(windowHeight) * width / height);
    }
    place.x = (windowWidth - place.width) / 2;
    place.y = (windowHeight - place.height) / 2;
    const bool exact = place.width % width == 0 && place.height % height == 0;
    place.unfiltered = scaling != PresentScaling::Smooth || exact;
    return place;
}

void WindowPixelToPicture(const PresentPlacement& place, int width, int height, int windowX, int windowY, int* x, int* y)
{
    *x = ClampToInt(FloorDivide((int64_t(windowX) - place.x) * width, place.width));
    *y = ClampToInt(FloorDivide((int64_t(windowY) - place.y) * height, place.height));
}

void PictureToWindowPixel(const PresentPlacement& place, int width, int height, int x, int y, int* windowX, int* windowY)
{
    *windowX = ClampToInt(place.x + CeilDivide(int64_t(x) * place.width, width));
    *windowY = ClampToInt(place.y + CeilDivide(int64_t(y) * place.height, height));
}
