// Drawing one line of text: the missing glyphs are cached first, then each character
// is a region of the font's draw screen drawn with the text colour as brightness,
// over its outline in the edge colour for edged fonts.
#include "text/fonts.h"

#include <korvex/text.h>
#include <korvex/graphics.h>

#include "core/last_error.h"
#include "core/log.h"
#include "core/main_window.h"
#include "graphics/device_setup.h"
#include "graphics/draw_batch.h"
#include "graphics/pixel_format.h"

#include <cstdarg>
#include <string>

namespace {

struct Tint {
    int red, green, blue;
};

// The colour code scaled by the current brightness.
Tint TintOf(uint32_t colour)
{
    const DrawSettings& settings = CurrentDrawSettings();
    int r = 0, g = 0, b = 0;
    SplitColorCode(colour, &r, &g, &b);
    return {r * settings.brightRed / 255, g * settings.brightGreen / 255, b * settings.brightBlue / 255};
}

void DrawCell(const FontData& font, const GlyphSlot& slot, int x, int y, int picture, const Tint& tint)
{
    int cellX = 0, cellY = 0;
    CellPosition(font, slot.index, &cellX, &cellY);
    SetBrightness(tint.red, tint.green, tint.blue);
    DrawPictureRegion(x + slot.originX, y + slot.topOffset, cellX, cellY, slot.width, slot.height, picture, 1, 0);
}

// Each glyph of the line, its edge first; the brightness is the caller's again after
// each. The pen advance in pixels, or -1.
int DrawGlyphRun(int handle, int x, int y, const char* text, uint32_t colour, uint32_t edgeColour)
{
    const FontData* font = LookupFont(handle);
    if (font == nullptr) return -1;
    y -= font->verticalOffset / 2;
    const Tint textTint = TintOf(colour), edgeTint = TintOf(edgeColour);
    const DrawSettings& settings = CurrentDrawSettings();
    const Tint saved{settings.brightRed, settings.brightGreen, settings.brightBlue};
    return LayOutGlyphRun(handle, text, [&](const FontData& drawn, const GlyphSlot& slot, int pen) {
        if (drawn.edgeScreen != -1) DrawCell(drawn, slot, x + pen, y, drawn.edgeScreen, edgeTint);
        DrawCell(drawn, slot, x + pen, y, drawn.drawScreen, textTint);
        SetBrightness(saved.red, saved.green, saved.blue);
    });
}

// A line drawn to the front screen or subtracted starts no further right than the
// draw area's edge.
bool StartsBeyondArea(int x)
{
    const DrawSettings& settings = CurrentDrawSettings();
    const bool limited = settings.blendMode == kBlendModeSubtract || CurrentDrawTarget() == kFrontScreen;
    return limited && x >= settings.areaRight;
}

// DrawTextWithFont under the name of the public call that asked, for its error text.
int DrawLine(const char* call, int x, int y, const char* text, uint32_t colour, int font, uint32_t edgeColour)
{
    if (text == nullptr || text[0] == '\0' || !GraphicsOpen() || CurrentDrawSettings().drawAreaEmpty) return 0;
    if (!IsFontHandleValid(font)) {
        LogWrite("フォントハンドル値が異常です\n");
        return SetLastErrorText("%s: invalid font handle %d", call, font);
    }
    WaitWhileInactive();
    if (StartsBeyondArea(x)) return 0;
    if (EnsureFontScreen(font) != 0 || DrawGlyphRun(font, x, y, text, colour, edgeColour) < 0)
        return SetLastErrorText("%s: the glyph cache of font %d cannot be made", call, font);
    return 0;
}

} // namespace

int DrawTextWithFont(int x, int y, const char* text, uint32_t colour, int font, uint32_t edgeColour)
{
    return DrawLine("DrawTextWithFont", x, y, text, colour, font, edgeColour);
}

int DrawTextWithDefaultFont(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour)
{
    const bool made = EnsureDefaultFont() == 0;
    const int result = DrawLine("DrawTextWithDefaultFont", x, y, text, colour, DefaultFontHandle(), edgeColour);
    if (result != 0 && !made) return SetLastErrorText("DrawTextWithDefaultFont: the default font cannot be made");
    return result;
}

int DrawFormattedTextWithFont(int x, int y, uint32_t colour, int font, const char* format, ...)
{
    if (format == nullptr) return SetLastErrorText("DrawFormattedTextWithFont: no format given");
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextLine(format, arguments);
    va_end(arguments);
    return DrawLine("DrawFormattedTextWithFont", x, y, text.c_str(), colour, font, 0);
}
