// The credit lines: who made the pictures, the music, the sound effects and the game,
// and a hint at the hidden mode. Everything the game shows and plays was made by the
// project's own generators in tools/assets.
#include "screens/credits.h"

#include "assets.h"
#include <korvex/graphics.h>
#include <korvex/text.h>
#include "text/strings.h"

namespace {

struct CreditLine {
    int offset; // below the roll's top
    int x;
    const char* text;
    bool hint; // the closing hint is drawn in yellow
};

constexpr CreditLine kCredits[] = {
    {0, 200, "グラフィック", false},
    {50, 100, "Korvex team (tools/assets)", false},
    {100, 100, "Fonts: IPA Gothic via fontconfig", false},
    {150, 100, "Drawn with Pillow and NumPy", false},
    {200, 200, "音　楽", false},
    {250, 100, "Korvex team, stage 4 by LAME", false},
    {300, 200, "効果音", false},
    {350, 100, "Korvex team (tools/assets)", false},
    {400, 100, "Synthesised with NumPy", false},
    {450, 200, "制作", false},
    {500, 160, "Korvex team", false},
    {700, 120, "＊おまけ", true},
    {750, 20, "タイトル画面で、「Vキー」を押しながら", true},
    {790, 20, "ゲームを始めてみよう！何かが起こるぞ！", true},
};

} // namespace

void DrawCredits(int top)
{
    const uint32_t credit = GetColorCode(0, 0, 200);
    const uint32_t hint = GetColorCode(255, 255, 0);
    for (const CreditLine& line : kCredits) {
        DrawFormattedTextWithFont(line.x, top + line.offset, line.hint ? hint : credit, game_font, "%s", Localized(line.text));
    }
}
