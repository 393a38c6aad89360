// Pictures, blending, rotation and a drawable picture. A tiled background; a crate
// turning and growing about its centre; glowing lights added onto the screen with the
// additive blend mode and a half-transparent copy with the alpha blend mode; and a
// drawable picture that the program paints into every frame and then draws, stretched,
// like any other picture. Escape ends it.
#include "example_run.h"

#include <korvex/korvex.h>

#include <cmath>

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: pictures, blending, rotation, a drawable picture");
    if (EngineStartup() == -1) return 1;

    const int stars = LoadPictureFile("assets/stars.png", 0);
    const int crate = LoadPictureFile("assets/crate.png", 0);
    const int glow = LoadPictureFile("assets/glow.png", 0);
    const int hero = LoadPictureFile("assets/hero.png", 0);
    // A 160 x 120 picture the program can draw into, like a second small screen.
    const int canvas = CreateDrawablePicture(160, 120);
    if (stars == -1 || crate == -1 || glow == -1 || hero == -1 || canvas == -1) {
        EngineShutdown();
        return 1;
    }

    do {
        const double t = run.frame / 60.0; // seconds, at 60 frames a second

        // Paint the drawable picture: its own background and a ship circling in it.
        SetDrawTarget(canvas);
        ClearTargetScreen();
        DrawRectangle(0, 0, 160, 120, GetColorCode(20, 60, 40), kFilled);
        DrawRectangle(0, 0, 160, 120, GetColorCode(120, 255, 160), kOutline);
        DrawPicture(64 + int(48 * std::cos(t * 2)), 44 + int(36 * std::sin(t * 2)), hero, kTransparent);

        // Back to the screen.
        SetDrawTarget(kBackScreen);
        ClearTargetScreen();
        for (int y = 0; y < 480; y += 64)
            for (int x = 0; x < 640; x += 64) DrawPicture(x, y, stars, kOpaque);

        // Rotation: centre (32, 32) of the crate lands on (160, 160); the angle is in radians.
        DrawPictureRotated(160, 160, 32, 32, 1.5 + 0.5 * std::sin(t), t, crate, kTransparent, kNoMirror);

        // Additive blending: lights brighten what is under them, more where they overlap.
        ChooseBlendMode(kBlendModeAdd, 255);
        for (int i = 0; i < 3; ++i) DrawPicture(380 + 40 * i, 110 + int(20 * std::sin(t * 3 + i)), glow, kTransparent);
        // Alpha blending at half strength: a ghost of the crate.
        ChooseBlendMode(kBlendModeAlpha, 128);
        DrawPictureRotated(480, 330, 32, 32, 1.5, -t, crate, kTransparent, kNoMirror);
        ChooseBlendMode(kBlendModeNone, 0); // back to plain drawing

        // The drawable picture, drawn half again its size.
        DrawPictureStretched(40, 290, 280, 470, canvas, kOpaque);
        DrawTextWithDefaultFont(40, 268, "a drawable picture, stretched", GetColorCode(255, 255, 255), 0);
    } while (NextFrame(&run));

    EngineShutdown();
    return 0;
}
