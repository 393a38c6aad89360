// Drawing one line of text: the missing glyphs are cached first, then each character
// is a region of the font's draw screen drawn with the text colour as brightness,
// over its outline in the edge colour for edged fonts.
#include "text/fonts.h"

#include <korvex/text.h>
#include <korvex/graphics.h>

#include "core/log.h"
#include "core/main_window.h"
#include "core/text_encoding.h"
#include "graphics/device_setup.h"
#include "graphics/draw_batch.h"
#include "graphics/pixel_format.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr int kFormatBufferSize = 2048;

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

bool IsBlank(uint16_t code, const GlyphSlot& slot)
{
    return code == 0x20 || code == kFullWidthSpace || (slot.width == 0 && slot.height == 0);
}

// The per-character loop; the pen advance in pixels, or -1.
int DrawGlyphRun(int handle, int x, int y, const char* text, int length, uint32_t colour, uint32_t edgeColour)
{
    FontData* font = LookupFont(handle);
    if (font == nullptr) return -1;
    y -= font->verticalOffset / 2;
    const Tint textTint = TintOf(colour), edgeTint = TintOf(edgeColour);
    std::vector<uint16_t> codes;
    if (text[0] == '\0' || CacheGlyphs(handle, text, length, &codes) <= 0) return 0;
    const DrawSettings& settings = CurrentDrawSettings();
    const Tint saved{settings.brightRed, settings.brightGreen, settings.brightBlue};
    double pen = 0.0;
    for (const uint16_t code : codes) {
        if (!font->characters[code].cached) RenderGlyphs(font, &code, 1);
        if (!font->characters[code].cached) {
            SetBrightness(saved.red, saved.green, saved.blue);
            return LogWrite("テキストキャッシュの作成に失敗しました");
        }
        const GlyphSlot& slot = font->slots[font->characters[code].slot];
        if (!IsBlank(code, slot)) {
            const int left = x + int(pen);
            if (font->edgeScreen != -1) DrawCell(*font, slot, left, y, font->edgeScreen, edgeTint);
            DrawCell(*font, slot, left, y, font->drawScreen, textTint);
            SetBrightness(saved.red, saved.green, saved.blue);
        }
        pen += slot.advance + font->spacing;
    }
    return int(pen);
}

// A line drawn to the front screen or subtracted starts no further right than the
// draw area's edge.
bool StartsBeyondArea(int x)
{
    const DrawSettings& settings = CurrentDrawSettings();
    const bool limited = settings.blendMode == kBlendModeSubtract || CurrentDrawTarget() == kFrontScreen;
    return limited && x >= settings.areaRight;
}

} // namespace

int DrawTextWithFont(int x, int y, const char* text, uint32_t colour, int font, uint32_t edgeColour)
{
    if (text == nullptr || text[0] == '\0' || !GraphicsOpen() || CurrentDrawSettings().drawAreaEmpty) return 0;
    if (!IsFontHandleValid(font)) return LogWrite("フォントハンドル値が異常です\n");
    WaitWhileInactive();
    if (StartsBeyondArea(x)) return 0;
    if (EnsureFontScreen(font) != 0) return -1;
    return DrawGlyphRun(font, x, y, text, -1, colour, edgeColour) < 0 ? -1 : 0;
}

int DrawTextWithDefaultFont(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour)
{
    EnsureDefaultFont();
    return DrawTextWithFont(x, y, text, colour, DefaultFontHandle(), edgeColour);
}

int DrawFormattedTextWithFont(int x, int y, uint32_t colour, int font, const char* format, ...)
{
    va_list arguments, again;
    va_start(arguments, format);
    va_copy(again, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(size_t(needed > 0 ? needed : 0) + 1, '\0');
    if (needed > 0) std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(text.size() - 1);
    // A longer text is cut to the buffer's size, before a character that would not fit.
    text.resize(CutAtCharacterBoundary(text, kFormatBufferSize - 1, kCodePageUtf8).size());
    return DrawTextWithFont(x, y, text.c_str(), colour, font, 0);
}
