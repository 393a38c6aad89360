// Where the present puts a picture in a window of another size: the arithmetic of the
// letterbox, shared by every window backend.
#include "platform/platform_window.h"

#include <algorithm>
#include <cstdint>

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
