// The engine as the benchmarks start it: a 640 x 480 window drawing to the back
// screen, presenting without waiting, no log.
#pragma once

#include <korvex/core.h>
#include <korvex/graphics.h>

#include <cstdlib>

// The engine starts once a process; it runs after SDL's renderer is done, since both
// draw through the current OpenGL context. It shuts down at exit, before the engine's
// own static records (and the sound refill thread they hold) are destroyed.
inline bool StartEngineOnce()
{
    static const bool started = [] {
        ChangeWindowMode(1);
        SetDoubleStartAllowed(1);
        SetLogFileEnabled(0);
        SetWaitVSync(0);
        SelectScreenMode(640, 480, 16, 60);
        if (EngineStartup() != 0) return false;
        std::atexit([] { EngineShutdown(); });
        SetDrawTarget(-2);
        return true;
    }();
    return started;
}
