// Japanese text with the four font types. Texts are UTF-8; a face name is matched with
// Japanese as its language, so the default face (a null name) finds a Japanese gothic
// font (Debian's fonts-ipafont-gothic). Plain fonts draw 1-bit glyphs, edged ones add an
// edge in a second colour, anti-aliased ones smooth them (17 grey levels), the fourth
// type does both. Escape ends it.
#include "example_run.h"

#include <korvex/korvex.h>

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: Japanese text, four font types");
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen);

    struct FontType {
        int type;
        const char* name;
    };
    constexpr FontType kTypes[] = {{kFontTypeNormal, "kFontTypeNormal"},
                                   {kFontTypeEdge, "kFontTypeEdge"},
                                   {kFontTypeAntialias, "kFontTypeAntialias"},
                                   {kFontTypeAntialiasEdge, "kFontTypeAntialiasEdge"}};
    int fonts[4];
    for (int i = 0; i < 4; ++i) {
        // Face, size in pixels, thickness, type, character set, edge width (-1: the
        // defaults; an edge wider than 1 turns the edge on whatever the type), italic, and
        // -1 -1 for a new handle.
        fonts[i] = CreateFontToHandle(nullptr, 30, -1, kTypes[i].type, -1, -1, 0, -1, -1);
        if (fonts[i] == -1) {
            EngineShutdown();
            return 1;
        }
    }
    const int small = CreateFontToHandle(nullptr, 16, -1, kFontTypeAntialias, -1, -1, 0, -1, -1);

    const uint32_t white = GetColorCode(255, 255, 255), edge = GetColorCode(200, 40, 40);
    do {
        ClearTargetScreen();
        DrawRectangle(0, 0, 640, 480, GetColorCode(40, 70, 120), kFilled); // a backdrop that shows the edges
        for (int i = 0; i < 4; ++i) {
            const int y = 30 + i * 100;
            DrawTextWithFont(30, y, kTypes[i].name, white, small, 0);
            DrawTextWithFont(30, y + 24, "こんにちは、世界！ゲームを作ろう", white, fonts[i], edge);
        }
        DrawFormattedTextWithFont(480, 450, white, small, "フレーム %ld", run.frame);
    } while (NextFrame(&run));

    for (int font : fonts) DeleteFontHandle(font);
    DeleteFontHandle(small);
    EngineShutdown();
    return 0;
}
