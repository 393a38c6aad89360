// Assets read from an archive made with kvapack. The build packs the folder packed/ into
// packed.KVA (kvapack pack packed --key korvex-examples); from then on the engine reads
// every path below "packed/" out of the archive, so the program loads "packed/emblem.png"
// and "packed/chime.wav" as if the folder were there, and it need not be. The key given
// to the engine must be the one the archive was packed with. Space rings the chime;
// Escape ends it.
#include "example_run.h"

#include <korvex/korvex.h>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: assets from an archive");
    SetArchiveKeyString("korvex-examples"); // the --key given to kvapack
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen);

    const int emblem = LoadPictureFile("packed/emblem.png", 0);
    const int chime = LoadSoundFile("packed/chime.wav", 2, -1);
    if (emblem == -1) {
        std::fprintf(stderr, "packed/emblem.png cannot be read: is packed.KVA in the working directory?\n");
        EngineShutdown();
        return 1;
    }

    const uint32_t white = GetColorCode(255, 255, 255);
    do {
        if (IsKeyPressed(kKeySpace) || (run.frameLimit > 0 && run.frame == 0)) StartSound(chime, kPlayBackground, 1);

        ClearTargetScreen();
        const double t = run.frame / 60.0;
        DrawPictureRotated(320, 220, 64, 64, 1.0 + 0.1 * std::sin(t * 4), 0.0, emblem, kTransparent, kNoMirror);
        DrawTextWithDefaultFont(150, 330, "emblem.png and chime.wav come from packed.KVA", white, 0);
        DrawTextWithDefaultFont(150, 360, chime != -1 ? "Space rings the chime" : "(no sound: no audio device)", white, 0);
    } while (NextFrame(&run));

    EngineShutdown();
    return 0;
}
