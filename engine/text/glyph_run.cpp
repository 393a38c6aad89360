// Where each glyph of a line stands: the one walk along a line that drawing and
// measuring share, so that a measured width is exactly what the draw advances.
#include "text/fonts.h"

#include "core/log.h"

namespace {

bool IsBlank(uint16_t code, const GlyphSlot& slot)
{
    return code == 0x20 || code == kFullWidthSpace || (slot.width == 0 && slot.height == 0);
}

} // namespace

int LayOutGlyphRun(int handle, const char* text, const GlyphPlacer& place)
{
    FontData* font = LookupFont(handle);
    if (font == nullptr) return -1;
    std::vector<uint16_t> codes;
    if (text[0] == '\0' || CacheGlyphs(handle, text, -1, &codes) <= 0) return 0;
    int pen = 0;
    for (const uint16_t code : codes) {
        // A line with more characters than the cache has cells renders the rest as it goes.
        if (!font->characters[code].cached) RenderGlyphs(font, &code, 1);
        if (!font->characters[code].cached) return LogWrite("テキストキャッシュの作成に失敗しました");
        const GlyphSlot& slot = font->slots[font->characters[code].slot];
        if (!IsBlank(code, slot)) place(*font, slot, pen);
        pen += slot.advance + font->spacing;
    }
    return pen;
}
