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
/// works after EngineStartup only, on its thread. A call that fails sets the error
/// text (GetLastErrorText in <korvex/core.h>), naming the handle or value and why.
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
///         can be made (GetLastErrorText says why). A face name that no installed face
///         carries gets another face in its place, and the handle is returned; the log
///         and the error text then name both faces, as
///         `CreateFontToHandle: font face "Foo" not found, using "IPAGothic" instead`.
///         Names are compared as fontconfig compares families (case and blanks
///         ignored), and "ＭＳ ゴシック" stands for whatever Japanese gothic face is
///         installed, so it is never reported.
int CreateFontToHandle(const char* faceName, int size, int thickness, int fontType, int charSet, int edgeSize,
                       int italic, int slot, int checkCode);

/// Makes an upright font of the default type, character set and edge: the full form
/// with -1 for the rest, and 0 for italic.
/// @param faceName As the full form's; null or "" for the default face.
/// @param size The character height in pixels, 1 or more; -1 for 16.
/// @param thickness The stroke weight, 0..9; -1 for 6.
/// @return A font handle; -1 as the full form (GetLastErrorText says why).
int CreateFontToHandle(const char* faceName, int size, int thickness);

/// Deletes a font; its handle is invalid afterwards.
/// @return 0; -1 for an invalid handle (`DeleteFontHandle: invalid font handle 12`).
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
/// @return 0, also for a null or empty text; -1 for an invalid font (logged), or when
///         its glyph cache cannot be made.
int DrawTextWithFont(int x, int y, const char* text, uint32_t colour, int font, uint32_t edgeColour);

/// Draws a line made printf-style in a font, with a black edge where the font has one.
/// @param x,y The line's top-left corner.
/// @param colour The characters' colour code.
/// @param font A font handle.
/// @param format A printf format; the text made is cut at 2047 bytes, on a character
///        boundary.
/// @return As DrawTextWithFont; -1 for a null format.
int DrawFormattedTextWithFont(int x, int y, uint32_t colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

/// @}

/// @name Measuring text
/// What the drawing calls above will do, measured without drawing: a line's width is
/// exactly how far its draw advances the pen (every character's advance, blanks and
/// the replacement character for broken UTF-8 included), so a line drawn at
/// x = centre - width / 2 is centred and at x = right - width ends at `right`. An
/// edge (kFontTypeEdge) reaches its edge size beyond the glyphs without widening the
/// line. Measuring caches the line's glyphs as drawing does. After EngineStartup only,
/// on its thread; before it every call here returns -1 (`...: the engine has not
/// started`).
/// @{

/// The width of a line as DrawTextWithFont draws it.
/// @param text UTF-8; null or "" measures 0.
/// @param font A font handle.
/// @return The width in pixels, 0 or more; -1 for an invalid font or when the glyph
///         cache cannot be made (GetLastErrorText says which).
int GetTextWidthWithFont(const char* text, int font);

/// The width of a line as DrawTextWithDefaultFont draws it, in the default font's
/// current settings (the font is made again first when they changed).
/// @param text UTF-8; null or "" measures 0.
/// @return The width in pixels; -1 when the default font cannot be made.
int GetTextWidthWithDefaultFont(const char* text);

/// The width of a line made printf-style, as DrawFormattedTextWithFont draws it.
/// @param font A font handle.
/// @param format A printf format (not null); the text made is cut at 2047 bytes, on
///        a character boundary, as the draw cuts it.
/// @return As GetTextWidthWithFont.
int GetFormattedTextWidthWithFont(int font, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// The height of a font's lines: lines drawn this many pixels apart do not overlap.
/// @param font A font handle.
/// @return In pixels, at least the font's size; -1 for an invalid font.
int GetFontLineHeight(int font);

/// Where a font's baseline lies: this many pixels below the y given to the drawing
/// calls (characters without descenders stand on the row just above it).
/// @param font A font handle.
/// @return In pixels, between 0 and GetFontLineHeight; -1 for an invalid font.
int GetFontAscent(int font);

/// GetFontLineHeight of the default font in its current settings.
/// @return In pixels; -1 when the default font cannot be made.
int GetDefaultFontLineHeight();

/// GetFontAscent of the default font in its current settings.
/// @return In pixels; -1 when the default font cannot be made.
int GetDefaultFontAscent();

/// @}
