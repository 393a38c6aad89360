// The credit lines: who made the pictures, the music, the sound effects and the game,
// the fonts, SoundFont and libraries it shows and plays with, and a hint at the hidden
// mode. Every picture, tune and effect was made by the project's own generators in
// tools/assets.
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
    {50, 100, "Korvex team", false},
    {100, 100, "Font: IPA Gothic, by IPA", false},
    {150, 100, "Lettering: DejaVu fonts", false},
    {200, 200, "音　楽", false},
    {250, 100, "Korvex team", false},
    {300, 200, "効果音", false},
    {350, 100, "Korvex team", false},
    {400, 100, "Instruments: TimGM6mb SoundFont", false},
    {450, 200, "制作", false},
    {500, 100, "Programming: Korvex team", false},
    {550, 100, "Built with SDL2, OpenGL, FreeType,", false},
    {600, 100, "FluidSynth, mpg123, libsndfile,", false},
    {650, 100, "libvorbis, libpng, libjpeg, zlib", false},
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
