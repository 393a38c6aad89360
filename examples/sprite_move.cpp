// A window and a sprite moved with the keys: the smallest complete Korvex program.
// It opens a 640 x 480 window, loads a picture and draws it 60 times a second where
// the arrow keys (or W A S D) put it. Escape or the close box ends it.
#include "example_run.h"

#include <korvex/korvex.h>

#include <algorithm>

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);

    // Settings made before start-up: a window rather than full screen, and its title.
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: a sprite moved with the keys");
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen); // draw on the back buffer; PresentFrame shows it

    const int ship = LoadPictureFile("assets/hero.png", 0);
    if (ship == -1) {
        EngineShutdown();
        return 1;
    }
    int width = 0, height = 0;
    GetPictureSize(ship, &width, &height);
    int x = (640 - width) / 2, y = (480 - height) / 2;

    do {
        constexpr int kSpeed = 4; // pixels a frame
        if (IsKeyDown(kKeyLeft) || IsKeyDown(kKeyA)) x -= kSpeed;
        if (IsKeyDown(kKeyRight) || IsKeyDown(kKeyD)) x += kSpeed;
        if (IsKeyDown(kKeyUp) || IsKeyDown(kKeyW)) y -= kSpeed;
        if (IsKeyDown(kKeyDown) || IsKeyDown(kKeyS)) y += kSpeed;
        x = std::clamp(x, 0, 640 - width);
        y = std::clamp(y, 0, 480 - height);

        ClearTargetScreen();
        DrawRectangle(0, 440, 640, 480, GetColorCode(30, 40, 90), kFilled);
        DrawTextWithDefaultFont(12, 452, "Arrow keys or W A S D move the ship; Escape ends", GetColorCode(255, 255, 255), 0);
        DrawPicture(x, y, ship, kTransparent); // leave out the picture's transparent pixels
    } while (NextFrame(&run));

    EngineShutdown();
    return 0;
}
