// Measuring text the way it is drawn: a line's width is the pen advance of the same
// walk the draw makes (glyph_run.cpp), so centred and right-aligned text lands exactly;
// and a font's line height and ascent, from its face's metrics.
#include "text/fonts.h"

#include <korvex/text.h>

#include "core/last_error.h"
#include "graphics/device_setup.h"

#include <cstdarg>
#include <string>

namespace {

// The font of a measuring call, or null with the error text set.
FontData* MeasuredFont(const char* call, int handle)
{
    if (!GraphicsOpen()) {
        SetLastErrorText("%s: the engine has not started", call);
        return nullptr;
    }
    FontData* font = LookupFont(handle);
    if (font == nullptr) SetLastErrorText("%s: invalid font handle %d", call, handle);
    return font;
}

int MeasureLine(const char* call, const char* text, int handle)
{
    if (MeasuredFont(call, handle) == nullptr) return -1;
    if (text == nullptr || text[0] == '\0') return 0;
    const int width =
        EnsureFontScreen(handle) == 0 ? LayOutGlyphRun(handle, text, [](const FontData&, const GlyphSlot&, int) {}) : -1;
    if (width < 0) return SetLastErrorText("%s: the glyph cache of font %d cannot be made", call, handle);
    return width;
}

// The default font, made first if its settings changed; -1 with the error text set.
int DefaultFontFor(const char* call)
{
    if (!GraphicsOpen()) return SetLastErrorText("%s: the engine has not started", call);
    if (EnsureDefaultFont() != 0) return SetLastErrorText("%s: the default font cannot be made", call);
    return DefaultFontHandle();
}

// The face's line with the edge above and below it.
int LineHeight(const char* call, int handle)
{
    const FontData* font = MeasuredFont(call, handle);
    return font != nullptr ? PlatformGetTextMetrics(font->platformFont).height + 2 * EdgeWidth(*font) : -1;
}

// The draw lifts a line by half its leading correction (draw_text.cpp), and a glyph
// stands inside its edge.
int Ascent(const char* call, int handle)
{
    const FontData* font = MeasuredFont(call, handle);
    return font != nullptr ? font->ascent - font->verticalOffset / 2 + EdgeWidth(*font) : -1;
}

} // namespace

int GetTextWidthWithFont(const char* text, int font) { return MeasureLine("GetTextWidthWithFont", text, font); }

int GetTextWidthWithDefaultFont(const char* text)
{
    const int font = DefaultFontFor("GetTextWidthWithDefaultFont");
    return font == -1 ? -1 : MeasureLine("GetTextWidthWithDefaultFont", text, font);
}

int GetFormattedTextWidthWithFont(int font, const char* format, ...)
{
    if (format == nullptr) return SetLastErrorText("GetFormattedTextWidthWithFont: no format given");
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextLine(format, arguments);
    va_end(arguments);
    return MeasureLine("GetFormattedTextWidthWithFont", text.c_str(), font);
}

int GetFontLineHeight(int font) { return LineHeight("GetFontLineHeight", font); }

int GetFontAscent(int font) { return Ascent("GetFontAscent", font); }

int GetDefaultFontLineHeight()
{
    const int font = DefaultFontFor("GetDefaultFontLineHeight");
    return font == -1 ? -1 : LineHeight("GetDefaultFontLineHeight", font);
}

int GetDefaultFontAscent()
{
    const int font = DefaultFontFor("GetDefaultFontAscent");
    return font == -1 ? -1 : Ascent("GetDefaultFontAscent", font);
}
