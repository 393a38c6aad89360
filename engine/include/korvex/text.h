/// @file
/// @brief Fonts and single-line text drawing.
///
/// The text operations a game calls: font handles and single-line string drawing.
///
/// Texts are UTF-8 (a broken sequence draws the replacement character). Colours are
/// colour codes of the current screen (GetColorCode). Fonts are found by face name
/// through the system's fonts with Japanese as the language, so Japanese text shows
/// with the default face. Font handles stay valid until DeleteFontHandle, a screen
/// mode change after start-up (SelectScreenMode) or EngineShutdown. Everything here
/// works after EngineStartup only, on its thread.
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

/// @name Fonts
/// @{

/// Makes a font. Every argument but the face name takes -1 for its default.
/// @param faceName The font's face name, UTF-8, as fontconfig knows it ("IPAGothic",
///        "ＭＳ ゴシック" finds a Japanese gothic face); null or "" for the default face.
/// @param size The character height in pixels, 1 or more (default 16).
/// @param thickness The stroke weight, 0..9 (default 6), asked of the face as weight
///        thickness x 100: 7 and above ask for a bold face.
/// @param fontType kFontTypeNormal (the default), kFontTypeEdge, kFontTypeAntialias
///        or kFontTypeAntialiasEdge.
/// @param charSet The character set, 0..4 (default 0); the face is looked for with it
///        first.
/// @param edgeSize The edge's width in pixels, 1 or more (default 1); more than 1
///        gives the font an edge whatever its type.
/// @param italic 1 slanted, 0 upright.
/// @param slot,checkCode Pass -1.
/// @return A font handle; -1 for a value out of range, or when no face or glyph cache
///         can be made.
int CreateFontToHandle(const char* faceName, int size, int thickness, int fontType, int charSet, int edgeSize,
                       int italic, int slot, int checkCode);

/// Deletes a font; its handle is invalid afterwards.
/// @return 0; -1 for an invalid handle.
int DeleteFontHandle(int handle);

/// @return The size a font was made with, or -1 for an invalid handle.
int GetFontSize(int handle);

/// Sets the size of the default font (DrawTextWithDefaultFont), which is made again
/// before the next draw with it (settings changed one after another cost one rebuild).
/// @param size In pixels, 1 or more; -1 for 16.
/// @return 0.
int SetDefaultFontSize(int size);

/// Sets the face of the default font, which is made again before the next draw with it.
/// @param faceName As CreateFontToHandle's; null or "" for the default face.
/// @param charSet As CreateFontToHandle's; -1 for 0.
/// @return 0.
int ChangeDefaultFont(const char* faceName, int charSet);

/// @}

/// @name Drawing text
/// One line each. The text goes to the draw target like a picture, through the clip
/// area and the blend mode.
/// @{

/// Draws a line in the default font.
/// @param x,y The line's top-left corner.
/// @param text UTF-8.
/// @param colour The characters' colour code.
/// @param edgeColour The edge's colour code (used by fonts with an edge).
/// @return 0, also for a null or empty text; -1 when the default font cannot be made.
int DrawTextWithDefaultFont(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour);

/// Draws a line in a font.
/// @param x,y The line's top-left corner.
/// @param text UTF-8.
/// @param colour The characters' colour code.
/// @param font A font handle.
/// @param edgeColour The edge's colour code (used by fonts with an edge).
/// @return 0, also for a null or empty text; -1 for an invalid font (logged).
int DrawTextWithFont(int x, int y, const char* text, uint32_t colour, int font, uint32_t edgeColour);

/// Draws a line made printf-style in a font, with a black edge where the font has one.
/// @param x,y The line's top-left corner.
/// @param colour The characters' colour code.
/// @param font A font handle.
/// @param format A printf format; the text made is cut at 2047 bytes, on a character
///        boundary.
/// @return As DrawTextWithFont.
int DrawFormattedTextWithFont(int x, int y, uint32_t colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

/// @}
