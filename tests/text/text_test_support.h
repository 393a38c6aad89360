// Helpers of the text tests: the engine started headless on a 32-bit window, fonts
// looked into, and the text pixels of the back buffer.
#pragma once

#include "graphics/draw_batch.h"
#include "../graphics/graphics_test_support.h"
#include "text/fonts.h"
#include <korvex/text.h>

namespace texttest {

constexpr uint32_t kWhite = 0xFFFFFFu;

class TextTest : public gfxtest::GraphicsTest {
protected:
    void SetUp() override { Start(32); }

    static const FontData& Font(int handle) { return *LookupFont(handle); }

    // The pixels of the rectangle, one word each (0xRRGGBB), row by row.
    std::vector<uint32_t> Region(int left, int top, int width, int height)
    {
        const std::vector<uint32_t> screen = ReadBack();
        std::vector<uint32_t> region;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) region.push_back(screen[size_t(y * 640 + x)]);
        return region;
    }
};

} // namespace texttest
