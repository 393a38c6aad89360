// Fonts and glyph bitmaps in the shape the glyph caches need: a face found by name and
// language, its text metrics measured the way the cell-based caches expect (height,
// ascent, leadings, widest character), and one glyph at a time as a 1-bit or 17-level
// coverage bitmap with its box, origin and advance.
#pragma once

#include <cstdint>
#include <vector>

struct PlatformFont;

struct PlatformFontRequest {
    const char* faceName = nullptr; // null or empty: the default face for the language
    int height = 16;                // cell height in pixels
    int weight = 400;               // 100..900
    bool italic = false;
    int charSetIndex = 0; // 0 default, 1 Japanese, 2 Korean, 3 traditional and 4 simplified Chinese
    bool requireLanguage = true; // refuse a face that lacks the language's characters
};

struct PlatformTextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int maxCharWidth = 0;
};

struct PlatformGlyph {
    int width = 0, height = 0; // the black box; 0 x 0 for a glyph without ink
    int originX = 0;           // pen to the box's left edge
    int originY = 0;           // baseline up to the box's top edge
    int advance = 0;
    std::vector<uint8_t> coverage; // width x height, row by row: 0/1, or 0..16 in grey mode
};

// A face matching the request, or null when none is found or it cannot be opened.
PlatformFont* PlatformCreateFont(const PlatformFontRequest& request);
void PlatformDeleteFont(PlatformFont* font);
PlatformTextMetrics PlatformGetTextMetrics(const PlatformFont* font);
// The family name the request resolved to.
const char* PlatformFontFamily(const PlatformFont* font);
// True when one of the face's family names is the requested face name, compared as the
// face matcher compares names (case and blanks ignored); false for a face found in its
// place and for a request without a name.
bool PlatformFontHasRequestedName(const PlatformFont* font);
// True when the face has its own glyph for the character.
bool PlatformFontHasCharacter(const PlatformFont* font, uint32_t codePoint);
// Rasterises one character; false when the rasteriser fails.
bool PlatformGetGlyph(PlatformFont* font, uint32_t codePoint, bool grey, PlatformGlyph* glyph);
// Frees the face matcher's configuration and caches once no font is left; the next
// font loads them again.
void PlatformReleaseFontLibrary();
