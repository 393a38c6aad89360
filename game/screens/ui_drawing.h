// Drawing shared by the screens and lines laid over the game (the options, the
// controls, the notices, the options caption): dark see-through panels and text
// measured to fit.
#pragma once

#include <cstdint>
#include <string>

// A dark blue panel from (x1, y1) to (x2, y2) (exclusive), `alpha` 0..255 opaque,
// mixed with what is drawn under it.
void DrawPanel(int x1, int y1, int x2, int y2, int alpha);
// `text` cut on a character boundary, with "..." after it, so that it is at most
// `width` pixels wide in `font`; unchanged when it fits.
std::string FitText(const std::string& text, int font, int width);
// The text's width in `font`; 0 when it cannot be measured.
int TextWidth(const std::string& text, int font);
// The width of `text` on a panel (its padding on both sides).
int PanelWidth(const std::string& text, int font);
// `text` drawn over a panel whose top-left corner is (left, top); the panel's height,
// or 0 when the font cannot draw.
int DrawTextOnPanel(int left, int top, const std::string& text, int font, uint32_t colour);
// The frame of a screen over the frozen game: the title's sea dimmed under a dark
// panel, `title` centred at the top in the game's font and `hint` at the bottom.
void DrawMenuFrame(const char* title, const char* hint);
