// Sound effects and background music. A MIDI tune loops in the background; Z plays a
// laser, X a blast (each effect has four buffers, so quick presses overlap), M stops
// and restarts the music. A level meter shows what is being mixed: an observer sees
// every block of the mixed output on its way to the audio device. Escape ends it.
#include "example_run.h"

#include <korvex/korvex.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

// Written on the audio thread, read by the frame loop: the loudest sample since the
// last frame took it.
std::atomic<int> peak{0};

void MeasureMix(void*, const int16_t* stereoFrames, int frameCount)
{
    int loudest = 0;
    for (int i = 0; i < frameCount * 2; ++i) loudest = std::max(loudest, std::abs(int(stereoFrames[i])));
    peak.store(std::max(peak.load(), loudest));
}

} // namespace

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: sound effects and background music");
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen);

    const int laser = LoadSoundFile("assets/laser.wav", 4, -1);
    const int blast = LoadSoundFile("assets/blast.wav", 4, -1);
    // Without an audio device (or a SoundFont for the music) the program runs silently.
    PlayBackgroundMusic("assets/tune.mid", kPlayLoop);
    SetSoundOutputObserver(MeasureMix, nullptr);
    const int font = CreateFontToHandle(nullptr, 20, -1, -1, -1, -1, 0, -1, -1); // the default face at 20 pixels

    int shown = 0; // the meter falls slowly, as a real one does
    const uint32_t white = GetColorCode(255, 255, 255);
    do {
        // Once per press: holding a key does not repeat it.
        if (IsKeyPressed(kKeyZ)) StartSound(laser, kPlayBackground, 1);
        if (IsKeyPressed(kKeyX)) StartSound(blast, kPlayBackground, 1);
        if (IsKeyPressed(kKeyM)) {
            if (IsBackgroundMusicPlaying()) StopBackgroundMusic();
            else PlayBackgroundMusic("assets/tune.mid", kPlayLoop);
        }
        // With no one at the keys (a headless run), a laser every second.
        if (run.frameLimit > 0 && run.frame % 60 == 0) StartSound(laser, kPlayBackground, 1);

        shown = std::max(shown - 400, peak.exchange(0));
        ClearTargetScreen();
        DrawTextWithDefaultFont(40, 40, "Z: laser   X: blast   M: music off / on", white, 0);
        DrawFormattedTextWithFont(40, 80, white, font, "music %s, laser %s, blast %s",
                                  IsBackgroundMusicPlaying() ? "playing" : "stopped",
                                  IsSoundPlaying(laser) == 1 ? "playing" : "-",
                                  IsSoundPlaying(blast) == 1 ? "playing" : "-");
        DrawRectangle(40, 200, 600, 240, GetColorCode(60, 60, 60), kOutline);
        DrawRectangle(40, 200, 40 + shown * 560 / 32768, 240, GetColorCode(80, 220, 100), kFilled);
        DrawTextWithDefaultFont(40, 250, "level of the mixed output", white, 0);
    } while (NextFrame(&run));

    SetSoundOutputObserver(nullptr, nullptr);
    EngineShutdown();
    return 0;
}
