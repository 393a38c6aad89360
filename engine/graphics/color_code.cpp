// The screen's colour code: R5G6B5 on a 16-bit screen, X8R8G8B8 with the filler byte
// set on a 32-bit screen. It follows the screen's colour depth, never the back
// buffer's actual format.
#include <korvex/graphics.h>
#include "graphics/pixel_format.h"

namespace {

int screenColorBits = 32;

const PixelFormat* ColorCodeFormat()
{
    return FormatForSurface(screenColorBits == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8);
}

} // namespace

void SetScreenColorBits(int bits) { screenColorBits = bits; }


uint32_t GetColorCode(int r, int g, int b) { return MakePixelValue(ColorCodeFormat(), r, g, b, 0); }

void SplitColorCode(uint32_t code, int* r, int* g, int* b) { SplitPixelValue(ColorCodeFormat(), code, r, g, b, nullptr); }
