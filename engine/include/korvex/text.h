// The text operations a game calls: font handles and single-line string drawing.
// Texts are UTF-8. Colours are colour codes of the current screen (GetColorCode).
#pragma once

#include <cstdint>

/// @name Font types
/// The fontType of CreateFontToHandle: bit 0 an edge, bit 1 anti-aliasing.
/// @{
constexpr int kFontTypeNormal = 0;              ///< 1-bit glyphs
constexpr int kFontTypeEdge = 1;                ///< 1-bit glyphs with an edge in the edge colour
constexpr int kFontTypeAntialias = 2;           ///< glyphs in 17 grey levels
constexpr int kFontTypeAntialiasEdge = 3;       ///< grey-level glyphs with an edge
/// @}

// A font handle, or -1. -1 in size, thickness, fontType, charSet and edgeSize takes the
// default (16, 6, 0, the engine's character set, 1); a null or empty face name takes the
// default face. fontType: bit 0 edge, bit 1 anti-aliasing. slot and checkCode are -1
// (they name the handle to rebuild a font under).
int CreateFontToHandle(const char* faceName, int size, int thickness, int fontType, int charSet, int edgeSize,
                       int italic, int slot, int checkCode);
int DeleteFontHandle(int handle);
// The requested size of a font, or -1 for an invalid handle.
int GetFontSize(int handle);

// The default font, rebuilt at once when a setting changes. -1 selects the default.
int SetDefaultFontSize(int size);
int ChangeDefaultFont(const char* faceName, int charSet);

// (x, y) is the top-left corner of the line. 0, or -1 for an invalid font.
int DrawTextWithDefaultFont(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour);
int DrawTextWithFont(int x, int y, const char* text, uint32_t colour, int font, uint32_t edgeColour);
// printf-style; the text is cut at 2047 bytes (on a character boundary).
int DrawFormattedTextWithFont(int x, int y, uint32_t colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
