// What every example shares: two options that let it run with no one at the keyboard
// (CI runs each example headless this way), and the end of a frame. Copy this file with
// an example when you start your own program from it.
//   --frames N         end after N frames, as if the window had been closed
//   --screenshot FILE  save the last of those frames as a PNG file
// Run headless: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./sprite_move --frames 60 --screenshot shot.png
#pragma once

#include <korvex/korvex.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct ExampleRun {
    long frameLimit = 0; // 0: until the window is closed or Escape is pressed
    const char* screenshotPath = nullptr;
    long frame = 0;      // frames shown so far
};

// Reads the options above; exits with status 2 on an option it does not know.
inline ExampleRun ReadExampleOptions(int argc, char** argv)
{
    ExampleRun run;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(argv[i], "--frames") == 0) run.frameLimit = std::strtol(argv[++i], nullptr, 10);
        else if (hasValue && std::strcmp(argv[i], "--screenshot") == 0) run.screenshotPath = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--screenshot FILE]\n", argv[0]);
            std::exit(2);
        }
    }
    return run;
}

// Ends the frame drawn on the back screen: saves it when it is the last one asked for,
// shows it (waiting for the display) and reads the window's messages. False once the
// program should end: the window was closed, Escape is held, or the frames are done.
inline bool NextFrame(ExampleRun* run)
{
    const bool last = run->frameLimit > 0 && run->frame + 1 >= run->frameLimit;
    if (last && run->screenshotPath != nullptr && SaveScreenshot(run->screenshotPath) != 0)
        std::fprintf(stderr, "cannot save %s\n", run->screenshotPath);
    PresentFrame();
    ++run->frame;
    return PumpMessages() == 0 && !last && IsKeyDown(kKeyEscape) == 0;
}
