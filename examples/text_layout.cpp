// Text placed by its measured size: GetTextWidthWithFont says how wide a line will be
// drawn, GetFontLineHeight how far apart lines go, so lines can be centred or
// right-aligned exactly, in English and in Japanese alike. A box is drawn behind each
// measured line, so the measurement shows. A face that is not installed is named in
// the log and in GetLastErrorText, and another face is used. Escape ends it.
#include "example_run.h"

#include <korvex/korvex.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kScreenWidth = 640;
constexpr int kMargin = 20;

// The line drawn with its left edge at x, over a box of its measured size.
void DrawBoxedLine(int x, int y, const char* text, int font, uint32_t box, uint32_t colour)
{
    const int width = GetTextWidthWithFont(text, font);
    DrawRectangle(x - 2, y - 1, x + width + 2, y + GetFontLineHeight(font) + 1, box, kFilled);
    DrawTextWithFont(x, y, text, colour, font, 0);
}

void DrawCentred(int y, const char* text, int font, uint32_t box, uint32_t colour)
{
    DrawBoxedLine((kScreenWidth - GetTextWidthWithFont(text, font)) / 2, y, text, font, box, colour);
}

void DrawRightAligned(int y, const char* text, int font, uint32_t box, uint32_t colour)
{
    DrawBoxedLine(kScreenWidth - kMargin - GetTextWidthWithFont(text, font), y, text, font, box, colour);
}

} // namespace

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: centred and right-aligned text");
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen);

    // Face, size in pixels, thickness (-1: the default face and weight).
    const int title = CreateFontToHandle(nullptr, 32, 7);
    const int body = CreateFontToHandle(nullptr, 20, -1, kFontTypeAntialias, -1, -1, 0, -1, -1);
    // A face this machine does not have: the font is still made, with another face.
    const int missing = CreateFontToHandle("Korvex Example Face", 12, -1);
    if (title == -1 || body == -1) {
        std::fprintf(stderr, "no font: %s\n", GetLastErrorText());
        EngineShutdown();
        return 1;
    }
    // Kept: the next failing call replaces the text.
    const std::string replacement = missing != -1 ? GetLastErrorText() : "";

    const uint32_t white = GetColorCode(255, 255, 255), yellow = GetColorCode(255, 230, 120);
    const uint32_t blue = GetColorCode(40, 60, 130), green = GetColorCode(30, 100, 60);
    const uint32_t grey = GetColorCode(70, 70, 80);
    do {
        ClearTargetScreen();
        const int lineHeight = GetFontLineHeight(body) + 8;
        DrawCentred(30, "Centred Title", title, blue, white);
        DrawCentred(80, "中央揃えの見出し", title, blue, white);
        const char* lines[] = {"Right-aligned lines end at one edge", "右揃えの行は同じ端で終わる",
                               "Score 12345", "得点　１２３４５"};
        for (int i = 0; i < 4; ++i) DrawRightAligned(150 + i * lineHeight, lines[i], body, green, yellow);
        // A counter that changes width every frame stays against the right edge.
        char counter[32];
        std::snprintf(counter, sizeof counter, "フレーム %ld", run.frame);
        DrawRightAligned(150 + 4 * lineHeight, counter, body, green, yellow);
        if (missing != -1) DrawCentred(420, replacement.c_str(), missing, grey, white);
    } while (NextFrame(&run));

    DeleteFontHandle(title);
    DeleteFontHandle(body);
    if (missing != -1) DeleteFontHandle(missing);
    EngineShutdown();
    return 0;
}
