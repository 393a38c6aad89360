// Starts the engine headless in a window with every game picture loaded from the
// shipped Data folder (the working directory must be the repository).
#pragma once

#include "assets.h"

#include <korvex/core.h>
#include <korvex/graphics.h>

// False when the engine does not start.
inline bool StartEngineWithGamePictures()
{
    SetLogFileEnabled(0);
    ChangeWindowMode(1);
    if (EngineStartup() != 0) return false;
    SetTransparentColor(0, 0, 0);
    LoadScenePictures();
    LoadBulletPictures();
    QueryPictureSizes();
    return true;
}
