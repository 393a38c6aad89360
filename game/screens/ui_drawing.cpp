// Panels are drawn with alpha blending and the blend mode put back to the game's
// (which never blends), so nothing drawn after them changes.
#include "screens/ui_drawing.h"

#include "assets.h"

#include <korvex/graphics.h>
#include <korvex/text.h>

namespace {

// Draws translucent panels and text on them, and measures and shortens text for the screens.
// DrawPanel switches to alpha blending for its one box only and then resets the mode, so later
// drawing is opaque. DrawTextOnPanel and DrawMenuFrame build on it, and FitText uses TextWidth and
// PreviousCharacter to cut text.
constexpr int kPanelPadding = 4;
constexpr const char* kEllipsis = "...";
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The start of the UTF-8 character before `end`.
size_t PreviousCharacter(const std::string& text, size_t end)
{
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a cut never splits
    // a character; end must be at least 1.
    size_t at = end - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

} // namespace

void DrawPanel(int x1, int y1, int x2, int y2, int alpha)
{
    ChooseBlendMode(kBlendModeAlpha, alpha);
    DrawBox(x1, y1, x2, y2, GetColorCode(8, 16, 40), kFilled);
    ChooseBlendMode(kBlendModeNone, 255);
}

int TextWidth(const std::string& text, int font)
{
    const int width = GetTextWidthWithFont(text.c_str(), font);
    return width < 0 ? 0 : width;
}

std::string FitText(const std::string& text, int font, int width)
{
    if (TextWidth(text, font) <= width) return text;
    std::string cut = text;
    while (!cut.empty() && TextWidth(cut + kEllipsis, font) > width) cut.erase(PreviousCharacter(cut, cut.size()));
    return cut + kEllipsis;
}

int PanelWidth(const std::string& text, int font) { return TextWidth(text, font) + 2 * kPanelPadding; }

int DrawTextOnPanel(int left, int top, const std::string& text, int font, uint32_t colour)
{
    const int height = GetFontLineHeight(font);
    if (height < 0) return 0;
    const int panelHeight = height + 2 * kPanelPadding;
    // The panel is padded 4 pixels on each side; for example, 100-pixel text on a 20-pixel line
    // gets a 108 by 28 panel.
    DrawPanel(left, top, left + PanelWidth(text, font), top + panelHeight, 176);
    DrawTextWithFont(left + kPanelPadding, top + kPanelPadding, text.c_str(), colour, font, 0);
    return panelHeight;
}

void DrawMenuFrame(const char* title, const char* hint)
{
    ClearTargetScreen();
    DrawPicture(0, 0, haikei1_pic, 1);
    DrawPanel(0, 0, kScreenWidth, kScreenHeight, 208);
    DrawTextWithFont((kScreenWidth - TextWidth(title, game_font)) / 2, 36, title, GetColorCode(255, 255, 255),
                     game_font, 0);
    DrawTextWithFont((kScreenWidth - TextWidth(hint, small_font)) / 2, 440, hint, GetColorCode(200, 208, 224),
                     small_font, 0);
}
