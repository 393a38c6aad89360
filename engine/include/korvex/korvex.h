/// @file
/// @brief The whole engine in one include.
///
/// Brings in start-up, window, files and clocks (core.h), pictures
/// and drawing (graphics.h), keys and pads (input.h), sounds and music (sound.h), fonts
/// and text (text.h), the window's icon and a player's folders (desktop.h), a game's
/// data files read through its archives (files.h) and the version (version.h). Tools
/// that read archives and decode files without a window include the headers in
/// korvex/formats/ instead.
#pragma once

#include <korvex/core.h>
#include <korvex/desktop.h>
#include <korvex/files.h>
#include <korvex/graphics.h>
#include <korvex/input.h>
#include <korvex/sound.h>
#include <korvex/text.h>
#include <korvex/version.h>
