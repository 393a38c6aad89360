// Where the present puts the 640 x 480 picture in a window of any size: as large as the
// scaling allows, its aspect kept, centred, and filtered only when smooth scaling
// meets a scale that is not a whole number.
#include "platform/platform_window.h"

#include <gtest/gtest.h>

namespace {

TEST(PresentPlacementTest, PictureIsCentredAsLargeAsTheScalingAllows)
{
    struct Case {
        int windowWidth, windowHeight;
        PresentScaling scaling;
        PresentPlacement expected;
    } cases[] = {
        {640, 480, PresentScaling::Smooth, {0, 0, 640, 480, true}},
        {1280, 720, PresentScaling::Smooth, {160, 0, 960, 720, false}},
        {1280, 720, PresentScaling::Sharp, {160, 0, 960, 720, true}},
        {1280, 720, PresentScaling::WholeMultiples, {320, 120, 640, 480, true}},
        {1920, 1080, PresentScaling::WholeMultiples, {320, 60, 1280, 960, true}},
        {1280, 960, PresentScaling::Smooth, {0, 0, 1280, 960, true}},
        {800, 1000, PresentScaling::Smooth, {0, 200, 800, 600, false}},
        {400, 300, PresentScaling::WholeMultiples, {0, 0, 400, 300, true}}, // smaller than the picture
        {1, 1, PresentScaling::Smooth, {0, 0, 1, 0, false}},
    };
    for (const Case& c : cases) {
        const PresentPlacement place = PlacePicture(640, 480, c.windowWidth, c.windowHeight, c.scaling);
        const std::string label = std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) + " " +
                                  std::to_string(int(c.scaling));
        EXPECT_EQ(place.x, c.expected.x) << label;
        EXPECT_EQ(place.y, c.expected.y) << label;
        EXPECT_EQ(place.width, c.expected.width) << label;
        EXPECT_EQ(place.height, c.expected.height) << label;
        EXPECT_EQ(place.unfiltered, c.expected.unfiltered) << label;
    }
}

} // namespace
