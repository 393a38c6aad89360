// Font records and the glyph cache inside each: the font table, the cache cells of the
// font's draw screen, and the operations string drawing and the graphics subsystem use.
#pragma once

#include "core/handle_table.h"
#include "graphics/pixel_format.h"
#include "platform/platform_glyphs.h"
#include <korvex/text.h>

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int kFontCapacity = 40;
constexpr int kMaxGlyphCells = 2024;
constexpr int kCharacterCodes = 65536;
constexpr int kFaceNameSize = 256;

// One cache cell.
struct GlyphSlot {
    uint8_t inUse;
    int16_t originX;
    int16_t topOffset; // ascent minus the glyph origin's height
    int16_t advance;
    int index;
    int16_t width, height; // of the stored bitmap, edge included
    uint16_t code;         // the character whose entry points here
};

struct CharacterEntry {
    uint8_t cached;
    uint8_t collected; // marked while a string's missing characters are gathered
    uint16_t slot;
};

struct FontData {
    int checkCode;
    int* deletionFlag;
    GlyphSlot slots[kMaxGlyphCells + 1];
    CharacterEntry characters[kCharacterCodes];
    int cursor;
    int capacity;
    char faceName[kFaceNameSize];
    int thickness;
    int size;
    int cellHeight;
    int verticalOffset;
    int italic;
    int spacing;
    int cellSize;
    PlatformFont* platformFont;
    int ascent;
    int fontType;
    int charSetIndex;
    int edgeSize;
    int textureWidth, textureHeight;
    int cellsPerColumn;
    int drawScreen;
    int edgeScreen;
    int screenLost;
    PixelFormat cacheFormat;
    PixelImage baseImage;
    int textureCache;
    // How far into the left plane glyphs were ever written (right and bottom edge in
    // texels); beyond it the base image and the draw screen are clear.
    int writtenRight, writtenBottom;
};

// What a font is made from, to make it again.
struct FontParameters {
    std::string faceName;
    int size, thickness, fontType, charSetIndex, edgeSize, italic;
};

// The font table (font_table.cpp).
FontData* LookupFont(int handle);
bool IsFontHandleValid(int handle);
// Deletes a font as DeleteFontHandle does, leaving the error text alone; -1 for an
// invalid handle.
int ReleaseFont(int handle);
FontParameters ParametersOf(const FontData& font);
void DeleteAllFonts();
// Deletes a font (if the handle is valid) and makes one from `wanted` in the first free
// slot, on the deleted font's draw screen and base image when their size and kind fit.
// The new handle, or -1 as CreateFontToHandle.
int RemakeFont(int handle, const FontParameters& wanted);

// The platform face of a new font: the face name tried as specified, then the
// leading correction (font_face.cpp). 0 or -1.
int OpenFontFace(FontData* font);
// The cell size, texture size and capacity from the face's metrics (font_face.cpp).
int LayOutCache(FontData* font);

// The glyph cache (glyph_cache.cpp).
int EnsureFontScreen(int handle);
void ResetGlyphCache(FontData* font);
// Splits `text` (at most `length` bytes, -1 for all) into character codes and renders
// the missing ones in one batch; the number of characters.
int CacheGlyphs(int handle, const char* text, int length, std::vector<uint16_t>* codes);
// Renders the given characters into the next cells.
void RenderGlyphs(FontData* font, const uint16_t* codes, int count);
// The edge's width around each glyph, 0 for a font without an edge; a cached glyph
// carries it on every side.
int EdgeWidth(const FontData& font);
// Where a cell lies in the draw screen's left plane.
void CellPosition(const FontData& font, int index, int* x, int* y);

// One line's glyphs placed along the pen (glyph_run.cpp): the missing ones are cached,
// then `place` is called for each glyph with ink, with the pen's distance from the
// line's left edge; blanks only advance. The whole advance in pixels, or -1 when a
// glyph cannot be cached (logged).
using GlyphPlacer = std::function<void(const FontData& font, const GlyphSlot& slot, int pen)>;
int LayOutGlyphRun(int handle, const char* text, const GlyphPlacer& place);

// Writing a glyph's coverage into the base image (glyph_texels.cpp).
void ClearCell(FontData* font, int x, int y);
void WriteGlyphTexels(FontData* font, const PlatformGlyph& glyph, int x, int y, int width, int height);

// The characters of a UTF-8 text (text_characters.cpp): full-width space and the
// stand-in for anything that is not one BMP character.
constexpr uint16_t kFullWidthSpace = 0x3000;
constexpr uint16_t kReplacementCharacter = 0xFFFD;
void SplitCharacters(const char* text, int length, std::vector<uint16_t>* codes);
// A printf-style line, cut at 2047 bytes on a character boundary.
std::string FormatTextLine(const char* format, va_list arguments);

// The default font (default_font.cpp).
void ResetDefaultFontSettings();
int EnsureDefaultFont();
int DefaultFontHandle();
