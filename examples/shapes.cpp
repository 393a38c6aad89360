// Every shape the engine draws: pixels, lines of several thicknesses, boxes, circles,
// ovals and triangles, filled and outlined, one of them blended and a spinning line
// showing that the shapes take fractional coordinates. Escape or the close box ends it.
#include "example_run.h"

#include <korvex/korvex.h>

#include <cmath>

namespace {

void DrawLabel(int x, int y, const char* text) { DrawTextWithDefaultFont(x, y, text, GetColorCode(220, 220, 220), 0); }

void DrawLines(float spin)
{
    DrawLabel(20, 16, "DrawLine");
    for (int thickness = 1; thickness <= 4; ++thickness) {
        const float y = 50.0f + 24 * (thickness - 1);
        DrawLine(20, y, 180, y + 12, GetColorCode(255, 200, 60), thickness);
    }
    // A line turning about (100, 180): its end points fall between pixels.
    const float dx = 60 * std::cos(spin), dy = 60 * std::sin(spin);
    DrawLine(100 - dx, 180 - dy, 100 + dx, 180 + dy, GetColorCode(120, 255, 160));
}

void DrawBoxesAndPixels()
{
    DrawLabel(230, 16, "DrawBox / DrawPixel");
    DrawBox(230, 45, 330, 115, GetColorCode(60, 140, 255), kFilled);
    DrawBox(350, 45, 450, 115, GetColorCode(60, 140, 255), kOutline, 4);
    for (int i = 0; i < 20; ++i) DrawPixel(230 + i * 11, 135 + (i * 7) % 20, GetColorCode(255, 255, 255));
}

void DrawRoundShapes()
{
    DrawLabel(20, 250, "DrawCircle / DrawOval");
    DrawCircle(70, 330, 50, GetColorCode(255, 90, 90), kFilled);
    DrawCircle(190, 330, 50, GetColorCode(255, 90, 90), kOutline, 3);
    DrawOval(320, 330, 60, 30, GetColorCode(200, 120, 255), kFilled);
    DrawOval(320, 410, 60, 25, GetColorCode(200, 120, 255), kOutline);
    DrawCircle(190, 330, 4, GetColorCode(255, 255, 255), kFilled);
}

void DrawTriangles()
{
    DrawLabel(470, 16, "DrawTriangle");
    DrawTriangle(480, 120, 540, 40, 600, 120, GetColorCode(255, 160, 40), kFilled);
    DrawTriangle(480, 230, 540, 150, 600, 230, GetColorCode(255, 160, 40), kOutline);
    // Half-transparent shapes over the others: each pixel is blended once.
    ChooseBlendMode(kBlendModeAlpha, 128);
    DrawCircle(520, 330, 70, GetColorCode(40, 220, 255), kFilled);
    DrawTriangle(440, 440, 620, 440, 530, 260, GetColorCode(255, 255, 255), kFilled);
    ChooseBlendMode(kBlendModeNone, 255);
}

} // namespace

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: shapes");
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen);

    float spin = 0;
    do {
        ClearTargetScreen();
        DrawLines(spin);
        DrawBoxesAndPixels();
        DrawRoundShapes();
        DrawTriangles();
        spin += 0.02f;
    } while (NextFrame(&run));

    EngineShutdown();
    return 0;
}
