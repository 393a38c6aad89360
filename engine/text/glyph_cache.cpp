// The glyph cache of a font: its draw screen (a texture picture whose cells hold the
// rendered glyphs), the cells taken in rotation, and the rendering of a string's
// missing characters in one batch.
#include "text/fonts.h"

#include <korvex/graphics.h>

#include "core/log.h"
#include "graphics/pictures.h"

#include <algorithm>

int EdgeWidth(const FontData& font) { return (font.fontType & kFontTypeEdge) != 0 ? font.edgeSize : 0; }

namespace {

// Makes the picture with the creation settings a glyph texture needs: 16 bits, alpha
// for anti-aliased fonts, colour-key transparency for the others.
int CreateScreenPicture(const FontData& font)
{
    const bool antialias = (font.fontType & kFontTypeAntialias) != 0;
    const int planes = (font.fontType & kFontTypeEdge) != 0 ? 2 : 1;
    return CreateGlyphPicture(planes * font.textureWidth, font.textureHeight, antialias);
}

void DeleteScreens(FontData* font)
{
    if (font->edgeScreen != -1) DeletePicture(font->edgeScreen);
    if (font->drawScreen != -1) DeletePicture(font->drawScreen);
    font->drawScreen = font->edgeScreen = -1;
}

// Copies a rectangle of the base image to the same place in the draw screen (and in
// its edge plane for edged fonts). The texels are final already, so no colour is
// keyed on the way.
void Upload(FontData* font, int x, int y, int width, int height, ReplacedTexels replaced)
{
    TransferFinalTexels(font->drawScreen, &font->baseImage, x, y, x + width, y + height, replaced);
    if ((font->fontType & kFontTypeEdge) != 0)
        TransferFinalTexels(font->drawScreen, &font->baseImage, x + font->textureWidth, y, x + font->textureWidth + width,
                            y + height, replaced);
}

// The cells rendered by one batch, sent to the draw screen a column at a time: one
// transfer for a run of cells instead of one for each (each transfer may make the
// driver finish the draws that use the screen first). Cells that held no glyph before
// were read by no draw, so while a run has only those, the draws made so far need not
// be finished before it is sent.
struct PendingUpload {
    int left = 0, top = 0, right = 0, bottom = 0; // empty when right == left
    ReplacedTexels replaced = ReplacedTexels::Unread;

    void Send(FontData* font)
    {
        if (right > left) Upload(font, left, top, right - left, bottom - top, replaced);
        *this = PendingUpload{};
    }

    void Add(FontData* font, int x, int y, int width, int height, bool heldAGlyph)
    {
        if (right > left && x != left) Send(font);
        if (heldAGlyph) replaced = ReplacedTexels::MayBeRead;
        if (right == left) {
            left = x, top = y, right = x + width, bottom = y + height;
            return;
        }
        top = std::min(top, y);
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + height);
    }
};

bool IsSpace(uint16_t code) { return code == 0x20 || code == kFullWidthSpace; }

// Renders one character into the cell at the cursor, its cell added to the pending
// transfer; false when the rasteriser failed.
bool RenderGlyph(FontData* font, uint16_t code, PendingUpload* pending)
{
    GlyphSlot& slot = font->slots[font->cursor];
    const bool heldAGlyph = slot.inUse != 0;
    if (slot.inUse) {
        font->characters[slot.code] = CharacterEntry{};
        slot.inUse = 0;
    }
    int x = 0, y = 0;
    CellPosition(*font, slot.index, &x, &y);
    ClearCell(font, x, y);
    PlatformGlyph glyph;
    if (!PlatformGetGlyph(font->platformFont, code, (font->fontType & kFontTypeAntialias) != 0, &glyph)) {
        LogWrite("GetGlyphOutline 関数が失敗しました\n");
        return false;
    }
    const int e = EdgeWidth(*font);
    const bool blank = IsSpace(code) || glyph.width == 0 || glyph.height == 0;
    // A glyph larger than its cell is cut to it.
    const int width = blank ? 0 : std::min(glyph.width, font->cellSize - 2 * e);
    const int height = blank ? 0 : std::min(glyph.height, font->cellSize - 2 * e);
    if (!blank) {
        WriteGlyphTexels(font, glyph, x, y, width, height);
        pending->Add(font, x, y, font->cellSize, font->cellSize, heldAGlyph);
        font->writtenRight = std::max(font->writtenRight, x + font->cellSize);
        font->writtenBottom = std::max(font->writtenBottom, y + font->cellSize);
    }
    slot.originX = int16_t(glyph.originX);
    slot.topOffset = int16_t(font->ascent - glyph.originY);
    slot.advance = int16_t(glyph.advance + 2 * e);
    slot.width = int16_t(blank ? 0 : width + 2 * e);
    slot.height = int16_t(blank ? 0 : height + 2 * e);
    slot.code = code;
    slot.inUse = 1;
    font->characters[code] = CharacterEntry{1, 0, uint16_t(slot.index)};
    font->cursor = (font->cursor + 1) % font->capacity;
    return true;
}

} // namespace

void CellPosition(const FontData& font, int index, int* x, int* y)
{
    *x = (index / font.cellsPerColumn) * font.cellSize + 1;
    *y = (index % font.cellsPerColumn) * font.cellSize + 1;
}

int EnsureFontScreen(int handle)
{
    FontData* font = LookupFont(handle);
    if (font == nullptr) return -1;
    if (font->screenLost != 1) return 0;
    DeleteScreens(font);
    font->screenLost = 0;
    font->drawScreen = CreateScreenPicture(*font);
    if (font->drawScreen == -1) return -1;
    if ((font->fontType & kFontTypeEdge) != 0)
        font->edgeScreen = DerivePicture(font->textureWidth, 0, font->textureWidth, font->textureHeight, font->drawScreen);
    SetDeleteNotify(font->drawScreen, &font->screenLost);
    ResetGlyphCache(font);
    return 0;
}

void ResetGlyphCache(FontData* font)
{
    std::fill(std::begin(font->characters), std::end(font->characters), CharacterEntry{});
    for (int i = 0; i <= kMaxGlyphCells; ++i) font->slots[i] = GlyphSlot{0, 0, 0, 0, i, 0, 0, 0};
    font->cursor = 0;
}

int CacheGlyphs(int handle, const char* text, int length, std::vector<uint16_t>* codes)
{
    FontData* font = LookupFont(handle);
    if (font == nullptr) return -1;
    SplitCharacters(text, length, codes);
    std::vector<uint16_t> missing;
    for (const uint16_t code : *codes) {
        CharacterEntry& entry = font->characters[code];
        if (entry.cached || entry.collected || int(missing.size()) >= font->capacity) continue;
        entry.collected = 1;
        missing.push_back(code);
    }
    for (const uint16_t code : missing) font->characters[code].collected = 0;
    RenderGlyphs(font, missing.data(), int(missing.size()));
    return int(codes->size());
}

void RenderGlyphs(FontData* font, const uint16_t* codes, int count)
{
    PendingUpload pending;
    for (int i = 0; i < count; ++i) RenderGlyph(font, codes[i], &pending);
    pending.Send(font);
}
