// The everyday sound and music controls: a laser's volume, pan and pitch, pausing it,
// and the background tune's own volume, pause and position. Bars show each setting and
// the level of each side of the mixed output (an observer sees every mixed block).
//   Z: laser   X: blast (at the laser's pan, through the short StartSound)
//   Left / Right: pan   Up / Down: volume   F: pitch (own rate, an octave up, down)
//   P: pause / resume the tune   [ / ]: the tune's volume   Home: back to its start
//   Escape: quit
// Headless (--frames N), it plays by itself: a laser every half second sweeping from
// left to right and growing louder, the tune paused for a second and turned down.
#include "example_run.h"

#include <korvex/korvex.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

// Written on the audio thread, read by the frame loop: the loudest sample of each side
// since the last frame took it.
std::atomic<int> peakLeft{0}, peakRight{0};

void MeasureMix(void*, const int16_t* stereoFrames, int frameCount)
{
    int left = 0, right = 0;
    for (int i = 0; i < frameCount; ++i) {
        left = std::max(left, std::abs(int(stereoFrames[2 * i])));
        right = std::max(right, std::abs(int(stereoFrames[2 * i + 1])));
    }
    peakLeft.store(std::max(peakLeft.load(), left));
    peakRight.store(std::max(peakRight.load(), right));
}

struct Controls {
    int volume = 255, pan = 0, pitchStep = 0; // pitch: 0 own rate, 1 octave up, 2 octave down
    int musicVolume = 255;
    bool musicPaused = false;
};

// A bar of `value` within [low, high], with its name beside it.
void DrawBar(int y, const char* name, int value, int low, int high, uint32_t colour)
{
    const uint32_t white = GetColorCode(255, 255, 255);
    DrawTextWithDefaultFont(40, y, name, white, 0);
    DrawRectangle(200, y, 600, y + 20, GetColorCode(60, 60, 60), kOutline);
    const int zero = 200 + (std::max(low, 0) - low) * 400 / (high - low);
    const int end = 200 + (value - low) * 400 / (high - low);
    DrawRectangle(std::min(zero, end), y + 2, std::max(zero, end), y + 18, colour, kFilled);
}

// The keys, or with no one at them (a headless run) a fixed little score.
void ReadControls(Controls* c, const ExampleRun& run)
{
    if (run.frameLimit > 0) {
        const long f = run.frame;
        c->pan = int((f % 240) * 510 / 239) - 255;
        c->volume = 64 + int(f % 240) * 191 / 239;
        c->musicPaused = f >= 60 && f < 120;
        c->musicVolume = f >= 120 ? 96 : 255;
        return;
    }
    if (IsKeyDown(kKeyLeft)) c->pan = std::max(c->pan - 5, -255);
    if (IsKeyDown(kKeyRight)) c->pan = std::min(c->pan + 5, 255);
    if (IsKeyDown(kKeyUp)) c->volume = std::min(c->volume + 3, 255);
    if (IsKeyDown(kKeyDown)) c->volume = std::max(c->volume - 3, 0);
    if (IsKeyDown(kKeyRightBracket)) c->musicVolume = std::min(c->musicVolume + 3, 255);
    if (IsKeyDown(kKeyLeftBracket)) c->musicVolume = std::max(c->musicVolume - 3, 0);
    if (IsKeyPressed(kKeyP)) c->musicPaused = !c->musicPaused;
    if (IsKeyPressed(kKeyF)) c->pitchStep = (c->pitchStep + 1) % 3;
    if (IsKeyPressed(kKeyHome)) SetBackgroundMusicPosition(0);
}

void ApplyControls(const Controls& c, int laser)
{
    SetSoundVolume(laser, c.volume);
    SetSoundPan(laser, c.pan);
    const int ownRate = 0;
    const int rates[] = {ownRate, 44100, 11025}; // laser.wav is 22050 Hz
    SetSoundFrequency(laser, rates[c.pitchStep]);
    SetBackgroundMusicVolume(c.musicVolume);
    // Pausing what is paused (or resuming what plays) only fails with a reason.
    if (c.musicPaused) PauseBackgroundMusic();
    else ResumeBackgroundMusic();
}

} // namespace

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: sound and music controls");
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen);

    const int laser = LoadSoundFile("assets/laser.wav", 4, -1);
    const int blast = LoadSoundFile("assets/blast.wav", 2, -1);
    // Without an audio device (or a SoundFont for the tune) the program runs silently;
    // GetLastErrorText says why a call failed.
    if (PlayBackgroundMusic("assets/tune.mid", kPlayLoop) != 0) std::fprintf(stderr, "%s\n", GetLastErrorText());
    SetSoundOutputObserver(MeasureMix, nullptr);

    Controls controls;
    int shownLeft = 0, shownRight = 0; // the meters fall slowly, as real ones do
    do {
        ReadControls(&controls, run);
        ApplyControls(controls, laser);
        if (IsKeyPressed(kKeyZ) || (run.frameLimit > 0 && run.frame % 30 == 0)) StartSound(laser, kPlayBackground, 1);
        if (IsKeyPressed(kKeyX)) StartSound(blast, kPlayBackground, 1, 255, controls.pan);

        shownLeft = std::max(shownLeft - 400, peakLeft.exchange(0));
        shownRight = std::max(shownRight - 400, peakRight.exchange(0));
        ClearTargetScreen();
        const uint32_t white = GetColorCode(255, 255, 255);
        DrawTextWithDefaultFont(40, 20, "Z/X laser/blast  arrows pan/volume  F pitch", white, 0);
        DrawTextWithDefaultFont(40, 40, "P pause tune  [ ] tune volume  Home tune start", white, 0);
        DrawBar(90, "laser volume", GetSoundVolume(laser), 0, 255, GetColorCode(80, 220, 100));
        DrawBar(120, "laser pan", GetSoundPan(laser), -255, 255, GetColorCode(80, 160, 240));
        DrawBar(150, "laser pitch", GetSoundFrequency(laser), 0, 44100, GetColorCode(240, 200, 80));
        DrawBar(200, "tune volume", std::max(GetBackgroundMusicVolume(), 0), 0, 255, GetColorCode(220, 120, 220));
        DrawBar(230, "tune position", std::max(GetBackgroundMusicPosition(), 0) % 10000, 0, 10000,
                GetColorCode(200, 200, 200));
        DrawTextWithDefaultFont(40, 260, IsBackgroundMusicPlaying() ? "tune: playing" : "tune: paused or silent", white, 0);
        DrawBar(320, "output left", shownLeft, 0, 32768, GetColorCode(240, 90, 90));
        DrawBar(350, "output right", shownRight, 0, 32768, GetColorCode(240, 90, 90));
    } while (NextFrame(&run));

    SetSoundOutputObserver(nullptr, nullptr);
    EngineShutdown();
    return 0;
}
